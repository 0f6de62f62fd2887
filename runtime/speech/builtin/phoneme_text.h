#pragma once

#include <string>
#include <string_view>
#include <vector>

// Phoneme text has a group in brackets for each word, and blanks between its tokens, each a syllable or less. A
// capital vowel is stressed, "^" closes a vowel and "~" makes it nasal. "_" spells the character after it, and "/"
// only shows where one rule's output ends.

namespace quelmar::runtime::builtin {

struct PhonemeToken {
    std::string text;
    bool isFollowedByGap = false; ///< more text follows, and no blank ended the token
};

/// Removes the first token from `phonemes`. It may be empty.
PhonemeToken takeToken(std::string_view& phonemes);

/// A piece of a token that is recorded whole.
struct PhonemeUnit {
    std::string text;
    double factor = 1; ///< how much of the recording is played

    bool operator==(const PhonemeUnit&) const = default;
};

/// Takes a token apart: the consonants at its ends stand alone, and a diphthong follows the shortened syllable that
/// leads into it ("pays" is "pa", "ay", "s").
std::vector<PhonemeUnit> splitToken(std::string_view token);

} // namespace quelmar::runtime::builtin
