/*
 * Parses letter-to-sound rules and finds the one that applies at a place in a word. Rules are kept
 * in buckets by the first character of their focus, in the order they were added, and that order
 * is their priority. What a context symbol means is left to the functions of the notation, which
 * consume letters through Surroundings.
 */
#include "tts/context_rules.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

constexpr std::size_t letterFieldWidth = 5;

/// Removes the text up to `delimiter`, or all of it, and returns as much of it as fits the field.
std::string takeField(std::string_view& line, char delimiter, std::size_t width) {
    const auto field = line.substr(0, line.find(delimiter));
    // The whole field goes, even the part beyond `width`, along with its delimiter. Without a
    // delimiter the line ends up empty, and so do the fields after it.
    line.remove_prefix(std::min(field.size() + 1, line.size()));
    return std::string(field.substr(0, width));
}

} // namespace

char Surroundings::next() const {
    if (atEdge())
        return 0;
    return side_ == Side::Left ? letters_.back() : letters_.front();
}

bool Surroundings::takeIf(bool fits) {
    // No symbol can take a letter at the edge, even if `fits` was worked out from the 0 that
    // next() gives there.
    if (!fits || atEdge())
        return false;
    letters_ = letters_.substr(side_ == Side::Left ? 0 : 1, letters_.size() - 1);
    return true;
}

bool Surroundings::takeOneOf(std::string_view letters) {
    return takeIf(text::contains(letters, next()));
}

void ContextRules::add(std::string_view line) {
    TLetterRule rule;
    rule.left = takeField(line, '(', letterFieldWidth);
    rule.focus = takeField(line, ')', letterFieldWidth);
    rule.right = takeField(line, '=', letterFieldWidth);
    rule.output = takeField(line, '|', notation_.outputWidth);
    // A line without "(" leaves the focus empty and is dropped here. A missing "|" does no harm:
    // the output then runs to the end of the line.
    if (!rule.focus.empty() && notation_.hasBucket(rule.focus.front()))
        buckets_[text::codeOf(rule.focus.front())].push_back(std::move(rule));
}

const TLetterRule* ContextRules::find(std::string_view word, std::size_t position) const {
    // `position` must lie within the word. The pointer returned is into a bucket, so adding
    // further rules may invalidate it.
    for (const auto& rule : buckets_[text::codeOf(word[position])])
        if (matches(rule, word, position))
            return &rule;
    return nullptr;
}

bool ContextRules::matches(const TLetterRule& rule, std::string_view word, std::size_t position) const {
    if (!word.substr(position).starts_with(rule.focus))
        return false;
    Surroundings before(word.substr(0, position), Surroundings::Side::Left);
    Surroundings after(word.substr(position + rule.focus.size()), Surroundings::Side::Right);
    // Both contexts are read from the focus outwards, hence the left one backwards. Each symbol
    // goes on where the one before it stopped, and letters left over don't matter, so an empty
    // context fits anywhere.
    return std::ranges::all_of(rule.right, [&](char symbol) { return notation_.matchesRight(symbol, after); }) &&
           std::all_of(rule.left.rbegin(), rule.left.rend(),
                       [&](char symbol) { return notation_.matchesLeft(symbol, before); });
}

} // namespace quelmar::tts
