#pragma once

#include "platform/desktop.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace quelmar::say {

/// A desktop with no window, no sound device and no user. What is played is kept, and takes no time.
class RecordingDesktop final : public platform::Desktop, private platform::Shell {
public:
    /// Thrown when the program waits for a key, as it does after showing why it can't speak. With eSpeak NG, a wait
    /// lasts until the voice plays a sound or finishes a text.
    struct WaitsForUser {};

    /// All that has been played, as a WAV image.
    std::string recording() const;

    std::unique_ptr<platform::Window> openWindow(const platform::WindowOptions& options) override;
    std::unique_ptr<platform::WaveOut> openWaveOut() override;
    std::unique_ptr<platform::Sapi4Voice> createSapi4Voice() override { return nullptr; }
    std::unique_ptr<platform::Sapi5Voice> createSapi5Voice() override;
    platform::Shell& shell() override { return *this; }
    std::optional<platform::Event> nextEvent() override { return std::nullopt; }
    void wait(std::optional<platform::Instant> deadline, std::optional<platform::Readiness> readiness) override;
    platform::Instant now() const override { return now_; }
    platform::Timestamp calendarTime() const override { return {}; }

private:
    class Recorder;

    Result<platform::ProcessId> start(const std::vector<std::string>&, const std::string&) override {
        return Error::NotFound;
    }
    Result<platform::ProcessId> open(const std::string&, const std::string&) override { return Error::NotFound; }
    bool isRunning(platform::ProcessId) override { return false; }
    platform::ProcessEnd howEnded(platform::ProcessId) override { return platform::ProcessEnd::Ended; }

    platform::Instant now_;
    void wakeUp();

    mutable std::mutex mutex_; ///< eSpeak NG writes from a thread of its own, and wakes the program when it is done
    std::condition_variable woken_;
    bool hasVoiceOfItsOwn_ = false;
    bool isAwake_ = false;
    std::optional<platform::SoundFormat> format_;
    std::string samples_;
};

} // namespace quelmar::say
