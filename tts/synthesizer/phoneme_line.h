#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quelmar::tts {

struct PitchPoint {
    double percent = 0; ///< of the phoneme's duration
    double hertz = 0;
};

/// "a 145 20 110 80 130": a phoneme, how long it lasts, and the pitch at any number of places in it.
struct PhonemeLine {
    std::string_view name;
    double milliseconds = 0;
    std::vector<PitchPoint> points;
};

/// Nothing when the duration is missing, negative or above a minute, or when a number is unreadable or unpaired.
/// The name points into `line`.
std::optional<PhonemeLine> parsePhonemeLine(std::string_view line);

} // namespace quelmar::tts
