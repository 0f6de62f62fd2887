#pragma once

#include "tts/abbreviations.h"

#include <string>
#include <string_view>

namespace quelmar::tts {

/// The text as words and punctuation only: numbers, abbreviations and symbols are written out, and words without a
/// vowel are spelt. A text of one character gives that character's name.
std::string normalizeText(std::string_view text, const Abbreviations& abbreviations);

} // namespace quelmar::tts
