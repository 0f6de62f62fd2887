/*
 * Gives the general rule matcher the meaning of the context symbols in the rule file. Each symbol
 * is tested against the letters on one side of the match, and the letters it takes are passed, so
 * the next symbol sees what lies beyond them. A symbol without a case of its own stands for
 * itself.
 */
#include "runtime/speech/builtin/diphone_rules.h"

#include "runtime/speech/builtin/plain_spelling.h"

namespace quelmar::runtime::builtin {
namespace {

using tts::Surroundings;

bool takeMark(Surroundings& letters) {
    return letters.takeIf(isAccentMark(letters.next()));
}

// Vowels and marks are taken in any order, so one loop serves both directions.
bool takeVowelsAndMarks(Surroundings& letters) {
    bool tookAny = false;
    while (letters.takeIf(isVowel(letters.next())) || takeMark(letters))
        tookAny = true;
    return tookAny;
}

/// Leftwards, a vowel's mark comes before it.
bool takeMarkedVowel(Surroundings& letters, std::string_view vowels) {
    takeMark(letters);
    return letters.takeOneOf(vowels);
}

// Rightwards the mark follows its vowel, so it is taken second. The vowel alone decides the
// result.
bool takeFrontVowel(Surroundings& letters) {
    const bool took = letters.takeOneOf("EI");
    takeMark(letters);
    return took;
}

bool matchesLeft(char symbol, Surroundings& letters) {
    switch (symbol) {
    case '#': return takeVowelsAndMarks(letters);
    case '%': return letters.atEdge();
    case ']': return takeMarkedVowel(letters, "AO");
    case '_': return letters.atEdge() || takeMarkedVowel(letters, "AEIOU");
    case '|': return letters.takeOneOf("NRS");
    default: return letters.takeIf(letters.next() == symbol);
    }
}

bool matchesRight(char symbol, Surroundings& letters) {
    const char next = letters.next();
    switch (symbol) {
    case '#': return takeVowelsAndMarks(letters);
    case '%': return letters.atEdge();
    case '&': return letters.takeOneOf("LMNRZ");
    // This case and '[' only look at `next`, so the letter is still there for the symbol after.
    case '*': return isConsonant(next) && next != 'R' && next != 'L';
    case '+': return takeFrontVowel(letters);
    case '[': return letters.atEdge() || (isConsonant(next) && next != 'H');
    case '\\': letters.takeOneOf("S"); return true;
    default: return letters.takeIf(next == symbol);
    }
}

// Capitals, digits and the signs up to '_' have a bucket; small letters, '`' and '~' lie above the
// range.
bool hasBucket(char first) {
    return first >= ' ' && first <= '_';
}

} // namespace

tts::ContextRules loadDiphoneRules(std::string_view lines) {
    tts::ContextRules rules(
        {.outputWidth = 11, .hasBucket = hasBucket, .matchesLeft = matchesLeft, .matchesRight = matchesRight});
    for (const auto line : text::splitLines(lines))
        rules.add(line);
    return rules;
}

} // namespace quelmar::runtime::builtin
