#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the letter-to-sound rules of both voices have in common: the form of a rule and the search for one.

namespace quelmar::tts {

/// Between `left` and `right`, the letters `focus` sound as `output`.
struct TLetterRule {
    std::string left;
    std::string focus; ///< never empty
    std::string right;
    std::string output;
};

/// The letters on one side of a focus, taken from the nearest outwards.
class Surroundings {
public:
    enum class Side { Left, Right };

    Surroundings(std::string_view letters, Side side) : letters_(letters), side_(side) {}

    bool atEdge() const { return letters_.empty(); }

    /// 0 at the edge.
    char next() const;

    /// These pass the next letter when there is one and it fits, and tell whether they did.
    bool takeIf(bool fits);
    bool takeOneOf(std::string_view letters);

private:
    std::string_view letters_;
    Side side_;
};

/// How one voice's rule file is written.
struct RuleNotation {
    std::size_t outputWidth;

    /// Whether a rule's focus may begin with this character.
    bool (*hasBucket)(char first);

    /// Whether one character of a context fits the letters, of which it takes those that it stands for.
    bool (*matchesLeft)(char symbol, Surroundings& letters);
    bool (*matchesRight)(char symbol, Surroundings& letters);
};

class ContextRules {
public:
    /// No rules, until others are assigned.
    ContextRules() = default;

    explicit ContextRules(const RuleNotation& notation) : notation_(notation) {}

    /// Reads "left(focus)right=output|comment", cutting the first three to 5 characters. Any other line means nothing.
    void add(std::string_view line);

    /// The first rule added that fits a word in capitals at `position`, or null.
    const TLetterRule* find(std::string_view word, std::size_t position) const;

private:
    bool matches(const TLetterRule& rule, std::string_view word, std::size_t position) const;

    RuleNotation notation_{};
    std::array<std::vector<TLetterRule>, 256> buckets_; ///< by the first character of the focus
};

} // namespace quelmar::tts
