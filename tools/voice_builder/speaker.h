#pragma once

#include "tools/voice_builder/audio.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::voice_builder {

/// How the speaker talks, in espeak-ng's own units.
struct Manner {
    int wordsPerMinute = 175; ///< 80 to 450
    int pitch = 50;           ///< 0 to 100
    int pitchRange = 50;      ///< 0 to 100; 0 is a monotone
};

/// Where one phoneme lies among the samples. A plosive begins with the silence before its burst.
struct Phone {
    std::string name; ///< as `espeak-ng -x` prints it, without the stress; pauses begin with "_"
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Utterance {
    Audio audio;
    std::vector<Phone> phones;
};

/// espeak-ng's Brazilian voice, speaking into memory. There can be only one in a process.
///
/// It serves tools that run during the build, so every failure is thrown as a `std::runtime_error`.
class Speaker {
public:
    /// Utterances come at this rate.
    explicit Speaker(int rate);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    /// Says UTF-8 text, in which anything between "[[" and "]]" is phonemes.
    Utterance say(std::string_view text, const Manner& manner) const;

    /// Says phonemes, written as `espeak-ng -v pt-br -x` prints them: "p'atU". A "|" keeps two names from being read
    /// as one. The voice's own rules may still change or add some.
    Utterance sayPhonemes(std::string_view phonemes, const Manner& manner) const;

private:
    int rate_;
    int nativeRate_;
};

} // namespace quelmar::voice_builder
