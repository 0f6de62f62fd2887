#pragma once

#include "text/latin1.h"
#include "text/strings.h"

#include <string>
#include <string_view>

// The spelling that the built-in voice's rules and exceptions see: no accented letters, but a mark after the vowel
// ("avo^" for avô), and "ss" for ç.

namespace quelmar::runtime::builtin {

/// Stands, between blanks, for a character that has no plain spelling.
constexpr char unspeakable = '\x01';

constexpr bool isVowel(char c) {
    return text::contains("AEIOUaeiou", c);
}

constexpr bool isConsonant(char c) {
    return text::isAsciiLetter(c) && !isVowel(c);
}

constexpr bool isAccentMark(char c) {
    return text::contains("\"'^`~", c);
}

/// Also turns the w and y of a word into u and i, and drops the apostrophe of "d'água".
std::string toPlainSpelling(std::string_view latin1);

/// Removes the next word from `plain` and returns it in lower case; empty at the end. A word is a letter with the
/// letters and marks that follow it, up to 255 characters, or else any one character but a blank.
std::string takeWord(std::string_view& plain);

} // namespace quelmar::runtime::builtin
