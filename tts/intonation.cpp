/*
 * Cuts text into keyed tokens, then picks a pitch pattern for each by its key and those of its
 * neighbours. Sentence boundaries are tokens too, so a pattern can depend on the start or end of a
 * sentence. Patterns are assigned from left to right, because one may take up the pitch on which
 * the last ended.
 */
#include "tts/intonation.h"

#include "tts/letters.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

// The keys must be sorted by their capitalised words, or the binary search misses entries.
std::string keyOfWord(std::string_view word, const std::vector<TChave>& keys) {
    const auto capitals = text::upperCaseAnsi(word);
    const auto entry = std::ranges::lower_bound(keys, capitals, {}, &TChave::word);
    return entry != keys.end() && entry->word == capitals ? entry->code : "XX";
}

// Needs a text that isn't empty, and takes at least one character of it. Two or more points count
// as one ellipsis; a comma gives the key ",,".
Token takeToken(std::string_view& text, const std::vector<TChave>& keys) {
    if (text.starts_with("..")) {
        text.remove_prefix(std::min(text.find_first_not_of('.'), text.size()));
        return {".-", "."};
    }
    const std::string word(text.begin(), std::ranges::find_if_not(text, isWordLetter));
    const char first = text.front();
    auto token = word.empty() ? Token{{first, first}, {first}} : Token{keyOfWord(word, keys), word};
    text.remove_prefix(token.text.size());
    return token;
}

std::string_view choosePattern(const std::vector<TProsodia>& patterns, std::string_view before, std::string_view own,
                               std::string_view after) {
    const auto fits = [](std::string_view wanted, std::string_view key) { return wanted.empty() || wanted == key; };
    // An empty key in a row fits anything, and the first fitting row wins, so special rows must
    // come before general ones.
    const auto row = std::ranges::find_if(patterns, [&](const TProsodia& each) {
        return fits(each.k1, before) && fits(each.k2, own) && fits(each.k3, after);
    });
    return row == patterns.end() ? levelPattern : row->pattern;
}

} // namespace

std::vector<Token> tokenizeForProsody(std::string_view text, const std::vector<TChave>& keys) {
    const Token boundary{"--", ""};
    std::vector<Token> tokens{boundary};
    while (!text.empty()) {
        if (text.front() == ' ') {
            text.remove_prefix(1);
            continue;
        }
        tokens.push_back(takeToken(text, keys));
        // An ellipsis has the text "." and so ends a sentence too.
        if (text::contains("!.?", tokens.back().text.front()))
            tokens.push_back(boundary);
    }
    return tokens;
}

std::vector<IntonedToken> assignIntonation(const std::vector<Token>& tokens, const std::vector<TProsodia>& patterns) {
    std::vector<IntonedToken> intoned;
    // Gives a first pattern that begins with "?" a pitch to go on from.
    char lastPitch = levelPattern.back();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto before = i > 0 ? tokens[i - 1].key : "";
        const auto after = i + 1 < tokens.size() ? tokens[i + 1].key : "";
        std::string pattern(choosePattern(patterns, before, tokens[i].key, after));
        if (pattern.front() == '?')
            pattern.front() = lastPitch;
        lastPitch = pattern.back();
        intoned.push_back({std::move(pattern), tokens[i].text});
    }
    return intoned;
}

} // namespace quelmar::tts
