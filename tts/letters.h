#pragma once

#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::tts {

/// The letter, in either case, is among these capitals.
constexpr bool isOneOf(std::string_view capitals, char letter) {
    return text::contains(capitals, text::upperCaseAnsi(letter));
}

constexpr bool isVowel(char c) {
    return isOneOf("AEIOUÀÁÂÃÉÊÌÍÓÔÕÙÚÜ"_l1, c);
}

constexpr bool isConsonant(char c) {
    return isOneOf("BCDFGHJKLMNPQRSTVWXYZÇÑ"_l1, c);
}

/// A letter that the rules can read. Any other is spoken by its name.
constexpr bool isWordLetter(char c) {
    return isVowel(c) || isConsonant(c);
}

/// The signs that are heard as pauses and melody.
constexpr bool isPunctuation(char c) {
    return text::contains(" !(),.:;?", c);
}

} // namespace quelmar::tts
