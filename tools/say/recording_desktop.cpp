#include "tools/say/recording_desktop.h"

#include "platform/headless_window.h"

#include <stdexcept>

namespace quelmar::say {

class RecordingDesktop::Recorder final : public platform::WaveOut {
public:
    explicit Recorder(RecordingDesktop& desktop) : desktop_(desktop) {}

    void write(platform::SoundFormat format, std::string_view samples) override {
        if (desktop_.format_.value_or(format) != format)
            throw std::runtime_error("the sounds are not all of one format");
        desktop_.format_ = format;
        desktop_.samples_ += samples;
    }
    int blocksQueued() const override { return 0; }
    void reset() override {}

private:
    RecordingDesktop& desktop_;
};

std::string RecordingDesktop::recording() const {
    return platform::buildWavImage(samples_, format_.value_or(platform::SoundFormat{}));
}

std::unique_ptr<platform::Window> RecordingDesktop::openWindow(const platform::WindowOptions&) {
    return std::make_unique<platform::HeadlessWindow>();
}

std::unique_ptr<platform::WaveOut> RecordingDesktop::openWaveOut() {
    return std::make_unique<Recorder>(*this);
}

void RecordingDesktop::wait(std::optional<platform::Instant> deadline, std::optional<platform::Readiness>) {
    if (!deadline)
        throw WaitsForUser{};
    now_ = std::max(now_, *deadline);
}

} // namespace quelmar::say
