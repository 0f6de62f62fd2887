#pragma once

#include "platform/sound.h"
#include "tts/front_end.h"
#include "tts/mbrola.h"

#include <functional>

namespace quelmar::tts {

/// Takes the next piece of sound, which is gone after the call. It returns false when no more is wanted.
using SoundSink = std::function<bool(platform::SoundFormat format, std::string_view samples)>;

/// Text to sound: the front end, and the synthesizer behind it.
class TtsEngine {
public:
    /// Fails when there is no synthesizer or a data file can't be used. `dbName` names an installed MBROLA voice.
    static Result<TtsEngine> initTtsEngine(const platform::FileSystem& files, std::string_view dbName,
                                           const FrontEndFiles& paths, const Complain& complain);

    void setTtsFactors(SpeechFactors factors) { factors_ = factors; }

    /// Hands the sound to `sink` as it is made, at most 16000 samples at a time. A line that the synthesizer refuses
    /// makes it fail, but the rest is still spoken; `Cancelled` when the sink wanted no more.
    Result<> speakTtsText(std::string_view text, const SoundSink& sink);

private:
    TtsEngine(std::unique_ptr<Mbrola> mbrola, FrontEnd frontEnd)
        : mbrola_(std::move(mbrola)), frontEnd_(std::move(frontEnd)) {}

    std::unique_ptr<Mbrola> mbrola_;
    FrontEnd frontEnd_;
    SpeechFactors factors_;
};

} // namespace quelmar::tts
