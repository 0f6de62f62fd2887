#pragma once

#include "platform/file_system.h"
#include "runtime/speech/builtin/diphone_database.h"

#include <functional>
#include <string>
#include <string_view>

namespace quelmar::runtime::builtin {

/// What sets the pace, all in samples.
struct DiphoneCuts {
    int cut = 400;       ///< taken off the end of an unstressed unit
    int minimumKept = 0; ///< what the cut always leaves
    int wordGap = 100;   ///< silence between words, in whole hundreds
};

/// Takes up to 5.8 s of unsigned 8-bit samples at 11025 Hz, and answers whether it wants more.
using SampleSink = std::function<bool(std::string_view samples)>;

/// How a spelled "," "." ";" or ":" is heard.
enum class Punctuation { Paused, Named };

/// Turns phoneme text into sound by joining recorded units.
class DiphoneSynthesizer {
public:
    /// `letterDir` holds the recordings of spelled characters.
    DiphoneSynthesizer(const platform::FileSystem& files, std::string_view letterDir, DiphoneDatabase database)
        : files_(files), letterDir_(letterDir), database_(std::move(database)) {}

    void setDiphoneCuts(const DiphoneCuts& cuts) { cuts_ = cuts; }

    /// Returns when the sink has had all the sound, or has refused more. A unit that is missing is made of smaller
    /// ones where that is possible; a missing single phoneme is a short noise.
    void speakPhonemes(std::string_view phonemes, const SampleSink& sink,
                       Punctuation punctuation = Punctuation::Paused);

private:
    class Utterance;

    const platform::FileSystem& files_;
    std::string letterDir_;
    DiphoneDatabase database_;
    DiphoneCuts cuts_;
};

} // namespace quelmar::runtime::builtin
