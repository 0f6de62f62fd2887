/*
 * Builds a short nonsense word around two neighbouring phonemes, so that their transition can be
 * recorded. `carrierFor` picks a spelling for each phoneme that fits its neighbour, adds a lead
 * and a tail, and notes at which indices of `sounds` the first phoneme, the boundary and the
 * second phoneme lie. The helpers hold the pronunciation rules and keep no state.
 */
#include "tools/voice_builder/synthesizer_voice/carriers.h"

namespace quelmar::voice_builder {
namespace {

constexpr bool voiceless = false;

// clang-format off
constexpr Phoneme phonemes[] = {
    {"_", "_", Kind::Pause, voiceless},
    {"a", "'a", Kind::Vowel},
    {"@", "'&~", Kind::Vowel},
    {"e", "'e", Kind::Vowel},
    {"ee", "'E", Kind::Vowel},
    {"i", "'i", Kind::Vowel},
    {"o", "'o", Kind::Vowel},
    {"oo", "'O", Kind::Vowel},
    {"u", "'u", Kind::Vowel},
    {"am", "'&~", Kind::NasalVowel},
    {"em", "'e~", Kind::NasalVowel},
    {"im", "'i~", Kind::NasalVowel},
    {"om", "'o~", Kind::NasalVowel},
    {"um", "'u~", Kind::NasalVowel},
    {"y", "j", Kind::Glide},
    {"w", "w", Kind::Glide},
    {"m", "m", Kind::Nasal},
    {"n", "n", Kind::Nasal},
    {"nh", "n^", Kind::Nasal},
    {"l", "l", Kind::Liquid},
    {"lh", "l^", Kind::Liquid},
    {"r", "*", Kind::Liquid},
    {"r2", "*", Kind::Liquid},
    {"rr", "x", Kind::Fricative, voiceless},
    {"f", "f", Kind::Fricative, voiceless},
    {"s", "s", Kind::Fricative, voiceless},
    {"s2", "s", Kind::Fricative, voiceless},
    {"x", "S", Kind::Fricative, voiceless},
    {"v", "v", Kind::Fricative},
    {"z", "z", Kind::Fricative},
    {"j", "Z", Kind::Fricative},
    {"p", "p", Kind::Stop, voiceless},
    {"t", "t", Kind::Stop, voiceless},
    {"k", "k", Kind::Stop, voiceless},
    {"b", "b", Kind::Stop},
    {"d", "d", Kind::Stop},
    {"g", "g", Kind::Stop},
};
// clang-format on

/// The instant of vowel without which a tap can't be heard beside a consonant.
constexpr std::string_view tapSupport = "@-";

// Beside these a tap is heard without support, and a nasal vowel gets no murmur.
bool isVowelLike(const Phoneme& phoneme) {
    return phoneme.isVowel() || phoneme.kind == Kind::Glide;
}

// Compares the spoken form and not the name, so it covers both "r" and "r2".
bool isTap(const Phoneme& phoneme) {
    return phoneme.spoken == "*";
}

/// The glide that closes a syllable ("pai", "mau") is as full as a vowel, and not the weak one that opens one.
std::string_view closingGlide(const Phoneme& glide) {
    // Call it with glides only: whatever isn't "y" is taken for "w".
    return glide.name == "y" ? "i" : "U";
}

/// "tia" and "dia" are said "tchia" and "djia".
std::string_view spokenBefore(const Phoneme& phoneme, const Phoneme& next) {
    const bool isBeforeI = next.name == "i" || next.name == "im" || next.name == "y";
    if (isBeforeI && phoneme.name == "t")
        return "tS";
    if (isBeforeI && phoneme.name == "d")
        return "dZ";
    // A glide before anything but a vowel, even a pause, closes its syllable.
    return phoneme.kind == Kind::Glide && !next.isVowel() ? closingGlide(phoneme) : phoneme.spoken;
}

/// What a phoneme ends in before another, or nothing. A nasal vowel closes into a murmur.
std::string_view endingBefore(const Phoneme& phoneme, const Phoneme& next) {
    if (isVowelLike(next))
        return {};
    // The murmur takes the place of the lips: "am" gets "m" before "p" and "N" before "t" or a
    // pause. Before a nasal consonant it gets none, as that consonant is the murmur.
    if (phoneme.kind == Kind::NasalVowel && next.kind != Kind::Nasal)
        return next.name == "p" || next.name == "b" ? "m" : "N";
    return isTap(phoneme) ? tapSupport : std::string_view();
}

} // namespace

std::span<const Phoneme> synthesizerPhonemes() {
    return phonemes;
}

// For "t" and "i" the sounds are _ '& tS 'i p '& _, with `first` at 2, and `boundary` and `second`
// both at 3.
Carrier carrierFor(const Phoneme& first, const Phoneme& second) {
    Carrier carrier;
    auto& sounds = carrier.sounds;
    // A pause needs no lead, as it is itself the start of the word. Otherwise a vowel follows a
    // "p", and a consonant or glide follows a vowel.
    if (first.kind != Kind::Pause)
        sounds = {"_", first.isVowel() ? "p" : "'&"};
    carrier.first = sounds.size();
    sounds.push_back(spokenBefore(first, second));
    if (const auto ending = endingBefore(first, second); !ending.empty())
        sounds.push_back(ending);

    // Taken after the first phoneme's ending but before any support for the second, so each
    // addition falls on the side of the phoneme it serves. For "s" and "r" the sounds are _ '& s
    // @- * '& _, with `boundary` at 3 and `second` at 4.
    carrier.boundary = sounds.size();
    // After another tap none is added, because that tap has already ended in one.
    if (isTap(second) && !isVowelLike(first) && !isTap(first))
        sounds.push_back(tapSupport);
    carrier.second = sounds.size();
    const bool closesSyllable = second.kind == Kind::Glide && first.isVowel();
    // A glide after a vowel belongs to that vowel's syllable, and then needs a "p" after it just
    // as a vowel does.
    sounds.push_back(closesSyllable ? closingGlide(second) : second.spoken);
    if (second.isVowel() || closesSyllable)
        sounds.emplace_back("p");
    // A pause as the second phoneme already ends the word.
    if (second.kind != Kind::Pause)
        sounds.insert(sounds.end(), {"'&", "_"});
    return carrier;
}

} // namespace quelmar::voice_builder
