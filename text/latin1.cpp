/*
 * Converts Latin-1 text one byte at a time, so a result is as long as its source. The string
 * functions hand a per-character function to one shared loop, and accent removal looks up the
 * codes from 128 in a table. Folding combines accent removal and upper case in a second table,
 * filled at compile time.
 */
#include "text/latin1.h"

#include <algorithm>
#include <array>

namespace quelmar::text {
namespace {

// Codes 128 to 255, sixteen a row. "þ" stands for every code that is no letter.
constexpr std::string_view unaccentedCapitals = "CUEAAAACEEEIIIAA"
                                                "EþþOOOUUYOUþþþþþ"
                                                "AIOUNNþþþþþþþþþþ"
                                                "þþþþþþþþþþþþþþþþ"
                                                "AAAAAA\u0091CEEEEIIII"
                                                "þNOOOOOXþUUUUYþþ"
                                                "AAAAAA\u0091CEEEEIIII"
                                                "þNOOOOOXþUUUUYþþ"_l1;
static_assert(unaccentedCapitals.size() == 128);

// The subtraction makes the table's index: é is code 233, so entry 105, which is E.
constexpr char unaccentedCapital(char c) {
    return codeOf(c) >= 128 ? unaccentedCapitals[codeOf(c) - 128] : upperCaseAscii(c);
}

/// A search folds every byte of a folder, and a table has no branches to mispredict.
constexpr auto foldedCharacters = [] {
    std::array<char, 256> table{};
    // The counter is wider than a char, so it can reach 256 and end the loop. Upper case comes
    // second and turns the filler þ, code 254, into 222.
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code] = upperCaseAnsi(unaccentedCapital(static_cast<char>(code)));
    return table;
}();

template <typename Convert>
std::string converted(std::string_view text, Convert convert) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), convert);
    return result;
}

} // namespace

std::string upperCaseAscii(std::string_view text) {
    return converted(text, [](char c) { return upperCaseAscii(c); });
}

std::string upperCaseAnsi(std::string_view text) {
    return converted(text, [](char c) { return upperCaseAnsi(c); });
}

std::string upperCaseNoAccents(std::string_view text) {
    return converted(text, unaccentedCapital);
}

char foldForComparison(char c) {
    return foldedCharacters[codeOf(c)];
}

std::string foldForComparison(std::string_view text) {
    return converted(text, [](char c) { return foldForComparison(c); });
}

} // namespace quelmar::text
