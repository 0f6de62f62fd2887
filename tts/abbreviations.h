#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

struct TAbbreviation {
    std::string abbreviation; ///< in upper case, without its full stop
    std::string expansion;
};

using Abbreviations = std::vector<TAbbreviation>;

/// Reads an abbreviation file's text: "abbreviation=expansion" on each line, or a comment after ";". Keeps 2000.
Abbreviations loadAbbreviations(std::string_view lines);

/// The first expansion of `word`, whatever its case; empty when there is none.
std::string_view findAbbreviation(const Abbreviations& abbreviations, std::string_view word);

} // namespace quelmar::tts
