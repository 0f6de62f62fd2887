#include "tts/letter_rules.h"

#include "tts/letters.h"

#include <algorithm>
#include <optional>

namespace quelmar::tts {
namespace {

constexpr std::size_t letterFieldWidth = 5;
constexpr std::size_t outputFieldWidth = 20;

/// Removes the text up to `delimiter`, or all of it, and returns as much of it as fits the field.
std::string takeField(std::string_view& line, char delimiter, std::size_t width) {
    const auto field = line.substr(0, line.find(delimiter));
    line.remove_prefix(std::min(field.size() + 1, line.size()));
    return std::string(field.substr(0, width));
}

std::optional<TLetterRule> parseRule(std::string_view line) {
    if (line.starts_with(';'))
        return std::nullopt;
    TLetterRule rule;
    rule.left = takeField(line, '(', letterFieldWidth);
    rule.focus = takeField(line, ')', letterFieldWidth);
    rule.right = takeField(line, '=', letterFieldWidth);
    rule.output = takeField(line, '|', outputFieldWidth);
    if (rule.focus.empty() || text::codeOf(rule.focus.front()) < ' ')
        return std::nullopt;
    return rule;
}

/// The letters on one side of a focus, taken from the nearest outwards.
class Surroundings {
public:
    enum class Side { Left, Right };

    Surroundings(std::string_view letters, Side side) : letters_(letters), side_(side) {}

    bool atEdge() const { return letters_.empty(); }
    char next() const { return atEdge() ? '\0' : side_ == Side::Left ? letters_.back() : letters_.front(); }

    /// Passes the next letter when there is one and it `fits`, and tells whether it did.
    bool takeIf(bool fits) {
        if (!fits || atEdge())
            return false;
        letters_ = letters_.substr(side_ == Side::Left ? 0 : 1, letters_.size() - 1);
        return true;
    }

    bool takeOneOf(std::string_view capitals) { return takeIf(isOneOf(capitals, next())); }
    bool takeVowel() { return takeIf(isVowel(next())); }

private:
    std::string_view letters_;
    Side side_;
};

bool matchesLeftSymbol(char symbol, Surroundings& letters) {
    switch (symbol) {
    case '#': return letters.takeVowel();
    case '%': return letters.atEdge();
    case ']': return letters.takeOneOf("AOÁÂÓÔ"_l1);
    case '_': return letters.atEdge() || letters.takeVowel();
    case '|': return letters.takeOneOf("NRS");
    default: return letters.takeIf(letters.next() == symbol);
    }
}

bool matchesRightSymbol(char symbol, Surroundings& letters) {
    const char next = letters.next();
    switch (symbol) {
    case '#': return letters.takeVowel();
    case '%': return letters.atEdge();
    case '&': return letters.takeOneOf("LMNRZ");
    case '*': return isConsonant(next) && !isOneOf("LR", next);
    case '+': return letters.takeOneOf("EIÉÍ"_l1);
    case '[': return letters.atEdge() || (isConsonant(next) && next != 'H');
    case '\\': letters.takeOneOf("S"); return true;
    default: return letters.takeIf(next == symbol);
    }
}

bool matches(const TLetterRule& rule, std::string_view word, std::size_t position) {
    if (!word.substr(position).starts_with(rule.focus))
        return false;
    Surroundings before(word.substr(0, position), Surroundings::Side::Left);
    Surroundings after(word.substr(position + rule.focus.size()), Surroundings::Side::Right);
    return std::all_of(rule.right.begin(), rule.right.end(), [&](char c) { return matchesRightSymbol(c, after); }) &&
           std::all_of(rule.left.rbegin(), rule.left.rend(), [&](char c) { return matchesLeftSymbol(c, before); });
}

const TLetterRule* findRule(const LetterRules& rules, std::string_view word, std::size_t position) {
    const auto& bucket = rules[text::codeOf(word[position])];
    const auto rule = std::ranges::find_if(bucket, [&](const auto& each) { return matches(each, word, position); });
    return rule == bucket.end() ? nullptr : &*rule;
}

} // namespace

LetterRules loadLetterRules(std::string_view lines) {
    LetterRules rules;
    for (const auto line : text::splitLines(lines))
        if (auto rule = parseRule(line))
            rules[text::codeOf(rule->focus.front())].push_back(std::move(*rule));
    return rules;
}

void convertWord(const LetterRules& rules, std::string_view word, std::size_t stressIndex, PhonemeList& phonemes) {
    bool stressPending = stressIndex > 0;
    for (std::size_t position = 0; position < word.size();) {
        const auto* rule = findRule(rules, word, position);
        if (rule && !rule->output.empty()) {
            const auto first = phonemes.size();
            for (const auto phoneme : text::split(rule->output, '&'))
                phonemes.emplace_back(phoneme);
            if (stressPending && position + 1 >= stressIndex) {
                phonemes[first].insert(0, 1, stressMark);
                stressPending = false;
            }
        }
        position += rule ? rule->focus.size() : 1;
    }
    phonemes.emplace_back();
}

} // namespace quelmar::tts
