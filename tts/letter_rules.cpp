/*
 * Turns upper-case words into phonemes with context rules, whose symbols get their meaning from
 * the two matchers here. loadLetterRules hands those matchers to the rule set, which convertWord
 * then searches at each position it reaches in a word.
 */
#include "tts/letter_rules.h"

#include "tts/letters.h"

namespace quelmar::tts {
namespace {

bool hasBucket(char first) {
    return text::codeOf(first) >= ' ';
}

bool takeVowel(Surroundings& letters) {
    return letters.takeIf(isVowel(letters.next()));
}

bool matchesLeftSymbol(char symbol, Surroundings& letters) {
    switch (symbol) {
    case '#': return takeVowel(letters);
    case '%': return letters.atEdge();
    case ']': return letters.takeOneOf("AOÁÂÓÔ"_l1);
    case '_': return letters.atEdge() || takeVowel(letters);
    case '|': return letters.takeOneOf("NRS");
    default: return letters.takeIf(letters.next() == symbol);
    }
}

// '*' and '[' look at the next letter without taking it, so a symbol after them sees the same
// letter. '\\' takes an S if there is one and fits either way.
bool matchesRightSymbol(char symbol, Surroundings& letters) {
    const char next = letters.next();
    switch (symbol) {
    case '#': return takeVowel(letters);
    case '%': return letters.atEdge();
    case '&': return letters.takeOneOf("LMNRZ");
    case '*': return isConsonant(next) && !isOneOf("LR", next);
    case '+': return letters.takeOneOf("EIÉÍ"_l1);
    case '[': return letters.atEdge() || (isConsonant(next) && next != 'H');
    case '\\': letters.takeOneOf("S"); return true;
    default: return letters.takeIf(next == symbol);
    }
}

} // namespace

ContextRules loadLetterRules(std::string_view lines) {
    ContextRules rules({.outputWidth = 20,
                        .hasBucket = hasBucket,
                        .matchesLeft = matchesLeftSymbol,
                        .matchesRight = matchesRightSymbol});
    for (const auto line : text::splitLines(lines))
        if (!line.starts_with(';'))
            rules.add(line);
    return rules;
}

void convertWord(const ContextRules& rules, std::string_view word, std::size_t stressIndex, PhonemeList& phonemes) {
    bool stressPending = stressIndex > 0;
    for (std::size_t position = 0; position < word.size();) {
        const auto* rule = rules.find(word, position);
        if (rule && !rule->output.empty()) {
            const auto first = phonemes.size();
            for (const auto phoneme : text::split(rule->output, '&'))
                phonemes.emplace_back(phoneme);
            // `position` counts from 0 and `stressIndex` from 1. With a stress index of 3, a rule
            // that starts at position 1 and covers two letters is passed by; the mark goes to the
            // next rule with output, at position 3 or later.
            if (stressPending && position + 1 >= stressIndex) {
                phonemes[first].insert(0, 1, stressMark);
                stressPending = false;
            }
        }
        // Where no rule fits, one letter is skipped, so that the loop moves on.
        position += rule ? rule->focus.size() : 1;
    }
    phonemes.emplace_back();
}

} // namespace quelmar::tts
