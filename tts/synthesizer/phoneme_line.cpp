/*
 * Cuts blank-separated fields off the front of a view, so each read continues where the last one
 * stopped. Name and duration come first, then percent and hertz in pairs until no field is left.
 * One bad number rejects the whole line.
 */
#include "tts/synthesizer/phoneme_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quelmar::tts {
namespace {

constexpr double longestMilliseconds = 60'000;

/// Removes the first field from `text`; empty when there is none.
std::string_view takeField(std::string_view& text) {
    constexpr std::string_view separators = " \t";
    // With only separators left the search gives npos, which min turns into the full length, so
    // the field comes out empty.
    text.remove_prefix(std::min(text.find_first_not_of(separators), text.size()));
    const auto field = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(field.size());
    return field;
}

std::optional<double> parseNumber(std::string_view field) {
    double value = 0;
    const char* end = field.data() + field.size();
    const auto read = std::from_chars(field.data(), end, value);
    // An empty field fails here, which is how a missing duration or hertz is caught; "12x" fails
    // because reading stops before its end.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<PhonemeLine> parsePhonemeLine(std::string_view line) {
    const auto name = takeField(line);
    const auto milliseconds = parseNumber(takeField(line));
    if (!milliseconds || *milliseconds < 0 || *milliseconds > longestMilliseconds)
        return std::nullopt;
    PhonemeLine phoneme{name, *milliseconds};
    for (auto field = takeField(line); !field.empty(); field = takeField(line)) {
        const auto percent = parseNumber(field);
        const auto hertz = parseNumber(takeField(line));
        if (!percent || !hertz)
            return std::nullopt;
        phoneme.points.push_back({*percent, *hertz});
    }
    return phoneme;
}

} // namespace quelmar::tts
