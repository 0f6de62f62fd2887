#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::platform {

/// The system's own synthesizer, in the shape of a SAPI 5 voice. Texts are Latin-1 and are never read as markup.
class Sapi5Voice {
public:
    virtual ~Sapi5Voice() = default;

    /// Brazilian Portuguese voices come first.
    virtual std::vector<std::string> voiceNames() const = 0;

    /// By its place in `voiceNames`, from 0.
    virtual bool setVoice(std::size_t index) = 0;

    /// From -10, the slowest that the voice can speak, through 0, its normal speed, to 10, its fastest.
    virtual void setRate(int rate) = 0;

    /// Queues the text and returns at once.
    virtual void speak(std::string_view text) = 0;

    /// Drops all that is queued or sounding.
    virtual void purge() = 0;

    /// When this turns false, `Desktop::wait` wakes.
    virtual bool isSpeaking() const = 0;
};

} // namespace quelmar::platform
