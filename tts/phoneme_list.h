#pragma once

#include "text/latin1.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// The sounds of an utterance, before they are timed. Each line is one of:
///
///     ;555|casa   opens a word, and gives its intonation pattern
///     k           a phoneme; ">" before the stressed one, "¨" before one that is back to its plain length
///     (empty)     ends a word
///     __          a pause; "_," and the like are those of punctuation, and "_ 50" lasts 50 ms
using PhonemeList = std::vector<std::string>;

constexpr char stressMark = '>';
constexpr char plainLengthMark = "¨"_l1[0];

/// An intonation pattern is three pitch digits: for a word's start, its stressed phoneme and its end.
constexpr std::size_t patternLength = 3;

constexpr bool isOpeningLine(std::string_view line) {
    return line.starts_with(';') && line.find('|', patternLength + 1) == patternLength + 1;
}

struct PhonemeLine {
    std::string_view name;
    bool stressed = false;
    bool plainLength = false;

    constexpr bool isPause() const { return name.starts_with('_'); }
};

constexpr PhonemeLine parsePhonemeLine(std::string_view line) {
    const bool stressed = line.starts_with(stressMark);
    line.remove_prefix(stressed ? 1 : 0);
    const bool plainLength = line.starts_with(plainLengthMark);
    line.remove_prefix(plainLength ? 1 : 0);
    return {line, stressed, plainLength};
}

} // namespace quelmar::tts
