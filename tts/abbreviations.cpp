/*
 * Parses the abbreviation file into a list in file order and searches it from the front, so the
 * earlier of two equal entries wins.
 */
#include "tts/abbreviations.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::tts {

Abbreviations loadAbbreviations(std::string_view lines) {
    constexpr std::size_t maxEntries = 2000;
    constexpr std::size_t maxExpansionLength = 999;
    Abbreviations abbreviations;
    while (!lines.empty() && abbreviations.size() < maxEntries) {
        const auto line = text::trim(text::takeLine(lines));
        const auto equals = line.find('=');
        // Skipped lines don't count towards the limit.
        if (line.starts_with(';') || equals == std::string_view::npos)
            continue;
        // Only the first "=" divides: "a=b=c" gives "A" and "b=c". The expansion is cut before it
        // is trimmed, so blanks after the "=" use up its length.
        abbreviations.push_back({text::upperCaseAnsi(text::trim(line.substr(0, equals))),
                                 std::string(text::trim(line.substr(equals + 1, maxExpansionLength)))});
    }
    return abbreviations;
}

std::string_view findAbbreviation(const Abbreviations& abbreviations, std::string_view word) {
    const auto entry = std::ranges::find(abbreviations, text::upperCaseAnsi(word), &TAbbreviation::abbreviation);
    // The view points into the list, and holds only while that is unchanged.
    return entry == abbreviations.end() ? std::string_view() : entry->expansion;
}

} // namespace quelmar::tts
