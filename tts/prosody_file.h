#pragma once

#include "platform/result.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

constexpr int defaultDuration = 100;
constexpr std::string_view levelPattern = "555";

struct TDurationEntry {
    std::string phoneme;
    int duration = defaultDuration; ///< in milliseconds
};

/// The key that intonation patterns know a word by. Both are in upper case.
struct TChave {
    std::string word;
    std::string code;
};

/// The pattern of a token with the key `k2`, between tokens with the keys `k1` and `k3`. An empty key fits any.
struct TProsodia {
    std::string k1;
    std::string k2;
    std::string k3;
    std::string pattern; ///< always three characters
};

/// The rhythm and melody of the language. portug.pro explains the file.
struct Prosody {
    std::vector<TDurationEntry> durations;
    std::vector<TChave> keys;        ///< sorted by word
    std::vector<TProsodia> patterns; ///< in order of priority
    int hertz = 230;
    std::array<int, 10> tabHertz{}; ///< each pattern digit's percentage of `hertz`; 0 gives no pitch point
};

/// Shows the user what is wrong with a file.
using Complain = std::function<void(std::string_view message)>;

/// Reads a prosody file's text, complaining of each fault. A number that can't be read leaves its default; any other
/// fault ends the reading with `BadData`.
Result<Prosody> loadProsody(std::string_view lines, const Complain& complain);

} // namespace quelmar::tts
