#pragma once

#include "tts/context_rules.h"
#include "tts/phoneme_list.h"

#include <string_view>

namespace quelmar::tts {

/// Reads a rule file's text. portug.nrl explains the symbols of the contexts, and has "&" between phonemes.
ContextRules loadLetterRules(std::string_view lines);

/// Appends the phonemes of an upper-case word, and the empty line that ends it. A letter that no rule fits is silent.
/// The stress goes to the first phoneme of the first sounding rule that starts at or after `stressIndex`, which counts
/// from 1; 0 stresses nothing.
void convertWord(const ContextRules& rules, std::string_view word, std::size_t stressIndex, PhonemeList& phonemes);

} // namespace quelmar::tts
