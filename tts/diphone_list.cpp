/*
 * Reads a voice's diphones into sorted upper-case names and looks pairs up by binary search.
 * Loading and lookup build their names with the same function, so they agree on case and form.
 */
#include "tts/diphone_list.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

bool isPhonemeCharacter(char c) {
    return text::isAsciiLetter(c) || text::contains("2@_", c);
}

std::string diphoneName(std::string_view first, std::string_view second) {
    return text::upperCaseAscii(text::concat(first, "-", second));
}

} // namespace

DiphoneList loadDiphoneList(std::string_view lines) {
    DiphoneList diphones;
    for (const auto line : text::splitLines(lines)) {
        // The blank test comes first because an empty line has no front().
        if (text::isBlank(line) || text::contains("!*;", line.front()))
            continue;
        const auto* firstEnd = std::find_if_not(line.begin(), line.end(), isPhonemeCharacter);
        // Whatever separates the names is skipped, and the rest of the line is ignored: "a2 b 120"
        // gives "A2-B".
        const auto* second = std::find_if(firstEnd, line.end(), isPhonemeCharacter);
        const auto* secondEnd = std::find_if_not(second, line.end(), isPhonemeCharacter);
        diphones.push_back(diphoneName({line.begin(), firstEnd}, {second, secondEnd}));
    }
    // The binary search in hasDiphone relies on this order.
    std::ranges::sort(diphones);
    return diphones;
}

bool hasDiphone(const DiphoneList& diphones, std::string_view first, std::string_view second) {
    return std::ranges::binary_search(diphones, diphoneName(first, second));
}

} // namespace quelmar::tts
