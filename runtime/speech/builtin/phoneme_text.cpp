/*
 * Cuts phoneme text into tokens, and tokens into units in the order they are spoken. `split` takes
 * a sound from the start or the end and calls itself on the rest, which is shorter each time, so
 * the recursion ends.
 */
#include "runtime/speech/builtin/phoneme_text.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime::builtin {
namespace {

using text::contains;
using Units = std::vector<PhonemeUnit>;

constexpr std::size_t longestJoinedToken = 8;
constexpr std::size_t maxTokenLength = 40;
constexpr std::size_t maxUnitLength = 12;
constexpr double beforeDiphthong = 0.6;
constexpr double beforeFinalS = 0.7;

bool isConsonantSound(char c) {
    return contains("bcdfgjklmnpqrstvxz", c);
}

bool beginsWithTwoConsonants(std::string_view token) {
    constexpr std::string_view writtenWithSeveral[] = {"dj", "nh", "rr", "ks", "tch"};
    // The listed spellings are kept together, so "nha" doesn't lose its "n". Both characters are
    // read unchecked: the token must have two.
    return isConsonantSound(token[0]) && isConsonantSound(token[1]) &&
           std::ranges::none_of(writtenWithSeveral, [token](auto sound) { return token.starts_with(sound); });
}

std::string_view withoutLast(std::string_view token, std::size_t count) {
    return token.substr(0, token.size() - count);
}

void split(std::string_view token, double factor, Units& units);

void addUnit(std::string_view unit, double factor, Units& units) {
    units.push_back({std::string(unit.substr(0, maxUnitLength)), factor});
}

/// `token` has three characters or more, and ends in a semivowel.
void splitDiphthong(std::string_view token, double factor, Units& units) {
    const auto ending = token.substr(token.size() - 3);
    if (contains("AEIOUaeiouwy", ending[1])) {
        // The shortened syllable gets `beforeDiphthong` in place of the caller's factor: "pay" is
        // "pa" at 0.6 and "ay" at `factor`.
        split(withoutLast(token, 1), beforeDiphthong, units);
        addUnit(ending.substr(1), factor, units);
    } else if (contains("^~", ending[1])) {
        // The mark moves behind the semivowel, and the syllable before it is closed instead:
        // "pa~w" is "pa^" and "aw~". With three characters, as in "a~w", no syllable leads in.
        if (token.size() > 3)
            split(text::concat(withoutLast(token, 2), "^"), beforeDiphthong, units);
        addUnit(std::string{ending[0], ending[2], ending[1]}, factor, units);
    } else {
        addUnit(token, factor, units);
    }
}

void split(std::string_view token, double factor, Units& units) {
    const bool isLong = token.size() > 2;
    if (isLong && beginsWithTwoConsonants(token)) {
        addUnit(token.substr(0, 1), 1, units);
        split(token.substr(1), factor, units);
    } else if (isLong && isConsonantSound(token.back())) {
        const auto start = withoutLast(token, token.ends_with("rr") ? 2 : 1);
        split(start, factor, units);
        addUnit(token.substr(start.size()), factor, units);
    } else if (isLong && contains("wy", token.back())) {
        splitDiphthong(token, factor, units);
    } else if (token.size() == 2 && token.back() == 's' && token != "_s") {
        // "_s" is the spelled letter and stays whole.
        addUnit(withoutLast(token, 1), beforeFinalS, units);
        addUnit("s", factor, units);
    } else if (!token.empty()) {
        addUnit(token, factor, units);
    }
}

} // namespace

// Text that isn't empty loses at least one character in each call, so a loop until it is empty
// ends.
PhonemeToken takeToken(std::string_view& phonemes) {
    char last = 0;
    const auto take = [&] {
        last = phonemes.front();
        phonemes.remove_prefix(1);
        return last;
    };
    if (phonemes.starts_with('['))
        take();

    std::string token;
    while (!phonemes.empty()) {
        const char c = take();
        // A "/" is dropped and the outputs beside it are joined, unless the token already has more
        // than 8 characters.
        if (c == ' ' || c == ']' || (c == '/' && token.size() > longestJoinedToken))
            break;
        if (c != '/')
            token += c;
        // The spelled character is taken unseen, so a blank, "]" or "/" after "_" doesn't end the
        // token.
        if (c == '_' && !phonemes.empty())
            token += take();
    }
    // With text left, `last` is what ended the token: in "[pa ta][ka]" only "ta" has a gap.
    // Characters past the fortieth are lost, since they have already left `phonemes`.
    return {token.substr(0, maxTokenLength), !phonemes.empty() && last != ' '};
}

Units splitToken(std::string_view token) {
    Units units;
    split(token, 1, units);
    return units;
}

} // namespace quelmar::runtime::builtin
