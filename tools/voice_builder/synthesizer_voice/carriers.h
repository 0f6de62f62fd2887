#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace quelmar::voice_builder {

enum class Kind { Pause, Vowel, NasalVowel, Glide, Nasal, Liquid, Fricative, Stop };

/// A phoneme of the front end.
struct Phoneme {
    std::string_view name;
    std::string_view spoken; ///< what espeak-ng calls it
    Kind kind;
    bool isVoiced = true;

    bool isVowel() const { return kind == Kind::Vowel || kind == Kind::NasalVowel; }
};

/// All of them, the pause first.
std::span<const Phoneme> synthesizerPhonemes();

/// A nonsense word that holds one diphone, in espeak-ng's phonemes. Its first and last are pauses, "_".
struct Carrier {
    std::vector<std::string_view> sounds;

    // Places in `sounds`. Between the two phonemes may stand a sound that only their meeting brings about.
    std::size_t first = 0;
    std::size_t boundary = 0; ///< the earliest that belongs to the second phoneme
    std::size_t second = 0;
};

Carrier carrierFor(const Phoneme& first, const Phoneme& second);

} // namespace quelmar::voice_builder
