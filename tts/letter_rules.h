#pragma once

#include "tts/phoneme_list.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// Between `left` and `right`, the letters `focus` sound as `output`. portug.nrl explains the contexts' symbols.
struct TLetterRule {
    std::string left;
    std::string focus; ///< never empty
    std::string right;
    std::string output; ///< phonemes, with "&" between them
};

/// For each character code, the rules whose focus begins with it, in order of priority.
using LetterRules = std::array<std::vector<TLetterRule>, 256>;

/// Reads a rule file's text: "left(focus)right=output|comment" on each line. Other lines mean nothing.
LetterRules loadLetterRules(std::string_view lines);

/// Appends the phonemes of an upper-case word, and the empty line that ends it. A letter that no rule fits is silent.
/// The stress goes to the first phoneme of the first sounding rule that starts at or after `stressIndex`, which counts
/// from 1; 0 stresses nothing.
void convertWord(const LetterRules& rules, std::string_view word, std::size_t stressIndex, PhonemeList& phonemes);

} // namespace quelmar::tts
