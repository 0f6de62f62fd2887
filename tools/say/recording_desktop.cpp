/*
 * Stands in for a real desktop: sound goes into a string instead of a device, and time moves on
 * without sleeping. Recorders append samples and wake a waiting program, as the voice's callback
 * does, and a mutex guards what they share. A wait with a deadline advances the clock, while one
 * without waits for the voice or throws `WaitsForUser`.
 */
#include "tools/say/recording_desktop.h"

#include "platform/espeak_voice.h"
#include "platform/headless_window.h"

#include <stdexcept>

namespace quelmar::say {

class RecordingDesktop::Recorder final : public platform::WaveOut {
public:
    explicit Recorder(RecordingDesktop& desktop) : desktop_(desktop) {}

    void write(platform::SoundFormat format, std::string_view samples) override {
        const std::lock_guard lock(desktop_.mutex_);
        // The first sound sets the format and the rest must match it, as the recording becomes one
        // WAV image with one format.
        if (desktop_.format_.value_or(format) != format)
            throw std::runtime_error("the sounds are not all of one format");
        desktop_.format_ = format;
        desktop_.samples_ += samples;
        desktop_.isAwake_ = true;
        desktop_.woken_.notify_all();
    }
    int blocksQueued() const override { return 0; }
    void reset() override {}

private:
    RecordingDesktop& desktop_;
};

std::unique_ptr<platform::Sapi5Voice> RecordingDesktop::createSapi5Voice() {
    // Made before the lock is taken, because the callback and the recorder lock the same mutex.
    auto voice = platform::createEspeakVoice(openWaveOut(), [this] { wakeUp(); });
    const std::lock_guard lock(mutex_);
    hasVoiceOfItsOwn_ = voice != nullptr;
    return voice;
}

void RecordingDesktop::wakeUp() {
    const std::lock_guard lock(mutex_);
    isAwake_ = true;
    woken_.notify_all();
}

std::string RecordingDesktop::recording() const {
    const std::lock_guard lock(mutex_);
    return platform::buildWavImage(samples_, format_.value_or(platform::SoundFormat{}));
}

std::unique_ptr<platform::Window> RecordingDesktop::openWindow(const platform::WindowOptions&) {
    return std::make_unique<platform::HeadlessWindow>();
}

std::unique_ptr<platform::WaveOut> RecordingDesktop::openWaveOut() {
    return std::make_unique<Recorder>(*this);
}

void RecordingDesktop::wait(std::optional<platform::Instant> deadline, std::optional<platform::Readiness>) {
    if (!deadline) {
        std::unique_lock lock(mutex_);
        // The voice wakes the program at each sound and at the end of each text; a program that waits longer than that
        // waits for a key.
        if (!hasVoiceOfItsOwn_ || !woken_.wait_for(lock, std::chrono::seconds(10), [this] { return isAwake_; }))
            throw WaitsForUser{};
        // The wake-up is used up under the lock, so one that arrives later makes the next such
        // wait return at once.
        isAwake_ = false;
        return;
    }
    // `max` keeps the clock from running backwards when the deadline has already passed.
    now_ = std::max(now_, *deadline);
}

} // namespace quelmar::say
