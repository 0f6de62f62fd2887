#include "runtime/speech/builtin/plain_spelling.h"

#include <algorithm>
#include <array>

namespace quelmar::runtime::builtin {
namespace {

/// The codes from 128 up. Those to 175 are read as in the DOS code pages, the others as Latin-1. A code that stands for
/// itself is spelled, and so heard from its own recording: a sign such as "§", "±" or "²", or "º" and "°", by its
/// name. The letters of other languages are said as the Portuguese letters that sound nearest.
// clang-format off
constexpr std::array<std::string_view, 128> diphoneAccentTable = {
    "ss",   "u\"",  "e'",   "a^",   "a~",   "a`",   "a'",   "ss",   // 128
    "e^",   "e\"",  "e`",   "i\"",  "i^",   "i`",   "a~",   "a'",   // 136
    "e'",   "ae",   "-",    "o^",   "o~",   "o`",   "u^",   "u`",   // 144
    "y-",   "o~",   "u\"",  "",     "",     "",     "",     "",     // 152
    "a'",   "i'",   "o'",   "u'",   "nh",   "nh",   "\xA6", "\xA7", // 160
    "?",    "\xA9", "\xAA", "\xAA", "\xAC", "!",    "\"",   "\"",   // 168
    "\xB0", "\xB1", "\xB2", "\xB3", "\xB4", "\xB5", "\xB6", "\xB7", // 176
    "\xB8", "\xB9", "\xBA", "\xBA", "\xBC", "\xBD", "\xBE", "?",    // 184
    "a`",   "a'",   "a^",   "a~",   "a~",   "a",    "ae",   "ss",   // 192
    "e`",   "e'",   "e^",   "e\"",  "i`",   "i'",   "i^",   "i\"",  // 200
    "d",    "nh",   "o`",   "o'",   "o^",   "o~",   "o`",   "x",    // 208
    "0",    "u`",   "u'",   "u^",   "u",    "i'",   "t",    "ss",   // 216
    "a`",   "a'",   "a^",   "a~",   "a~",   "a",    "ae",   "ss",   // 224
    "e`",   "e'",   "e^",   "e\"",  "i`",   "i'",   "i^",   "i\"",  // 232
    "d",    "nh",   "o`",   "o'",   "o^",   "o~",   "o`",   "x",    // 240
    "0",    "u`",   "u'",   "u^",   "u",    "i'",   "t",    "i\"",  // 248
};
// clang-format on

constexpr std::size_t maxWordLength = 255;

bool hasLetterBeside(std::string_view latin1, std::size_t at) {
    return (at > 0 && text::isAsciiLetter(latin1[at - 1])) ||
           (at + 1 < latin1.size() && text::isAsciiLetter(latin1[at + 1]));
}

/// Empty when the character has none.
std::string_view spellingAt(std::string_view latin1, std::size_t at) {
    const char c = text::upperCaseAscii(latin1[at]);
    if ((c == 'W' || c == 'Y') && hasLetterBeside(latin1, at))
        return c == 'W' ? "u" : "i";
    if (text::codeOf(c) >= 128)
        return diphoneAccentTable[text::codeOf(c) - 128];
    return c < ' ' ? "" : latin1.substr(at, 1);
}

bool isWordCharacter(char c) {
    return text::isAsciiLetter(c) || isAccentMark(c);
}

} // namespace

std::string toPlainSpelling(std::string_view latin1) {
    std::string plain;
    for (std::size_t at = 0; at < latin1.size(); ++at) {
        if (latin1[at] == '\'' && at > 0 && text::upperCaseAscii(latin1[at - 1]) == 'D')
            continue;
        if (const auto spelling = spellingAt(latin1, at); spelling.empty())
            plain += {' ', unspeakable, ' '};
        else
            plain += spelling;
    }
    return plain;
}

std::string takeWord(std::string_view& plain) {
    plain.remove_prefix(std::min(plain.find_first_not_of(' '), plain.size()));
    const bool isOfLetters = !plain.empty() && text::isAsciiLetter(plain.front());
    const auto longest = plain.substr(0, isOfLetters ? maxWordLength : 1);
    std::string word(longest.begin(), isOfLetters ? std::ranges::find_if_not(longest, isWordCharacter) : longest.end());
    plain.remove_prefix(word.size());
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    return word;
}

} // namespace quelmar::runtime::builtin
