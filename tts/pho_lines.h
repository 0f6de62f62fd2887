#pragma once

#include "tts/diphone_list.h"
#include "tts/phoneme_list.h"
#include "tts/prosody_file.h"

namespace quelmar::tts {

/// What every duration and every pitch is multiplied by.
struct SpeechFactors {
    double durationFactor = 1.0;
    double pitchFactor = 1.0;
};

/// Times and pitches the phonemes, as MBROLA lines: "a 145 80 276" is an a of 145 ms that reaches 276 Hz at 80% of its
/// length. A word's opening line becomes a comment, and its empty line stays. Where the voice can't join two phonemes,
/// a short y or pause is put between them.
std::vector<std::string> buildPhoLines(const PhonemeList& phonemes, const Prosody& prosody, const DiphoneList& diphones,
                                       SpeechFactors factors);

} // namespace quelmar::tts
