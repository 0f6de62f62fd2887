/*
 * Turns Latin-1 text into phoneme groups for the diphone voice, a word at a time. Each word of the
 * plain spelling passes through the exceptions and, where needed, gets its stress marked by a
 * capital vowel. The result then goes through the context rules or, if it can't be pronounced, is
 * spelled out.
 */
#include "runtime/speech/builtin/transcriber.h"

#include "runtime/speech/builtin/plain_spelling.h"
#include "runtime/speech/builtin/stress.h"

#include <algorithm>

namespace quelmar::runtime::builtin {
namespace {

// An empty word passes too, as `all_of` holds for no characters; spelling it then yields no group.
bool mustBeSpelled(std::string_view word) {
    return word.starts_with(unspeakable) ||
           std::ranges::all_of(word, [](char c) { return isConsonant(c) || text::contains(" !,.:;?", c); });
}

std::string spelled(char c) {
    return std::string(" /_") + c;
}

void stressFirstVowel(std::string& phonemes) {
    if (const auto vowel = std::ranges::find_if(phonemes, isVowel); vowel != phonemes.end())
        *vowel = text::upperCaseAscii(*vowel);
}

} // namespace

std::string Transcriber::transcribeForDiphones(std::string_view latin1) const {
    const auto plain = toPlainSpelling(latin1);
    std::string_view rest = plain;
    std::string phonemes;
    for (auto word = takeWord(rest); !word.empty(); word = takeWord(rest))
        phonemes += transcribeWord(word);
    return phonemes;
}

std::string Transcriber::transcribeWord(std::string_view word) const {
    auto respelled = exceptions_.applyExceptions(word);
    if (needsStressMark(word, respelled))
        markStress(respelled);
    if (!mustBeSpelled(respelled))
        return text::concat("[", applyRules(respelled), "]");

    std::string groups;
    for (const char c : respelled)
        groups += text::concat("[", spelled(c), "]");
    return groups;
}

std::string Transcriber::applyRules(std::string_view word) const {
    const auto capitals = text::upperCaseAscii(word);
    std::string phonemes;
    for (std::size_t at = 0; at < word.size();) {
        // Rules are matched against the capitals, while `word` keeps its case, in which a capital
        // vowel means stress.
        const auto* rule = rules_.find(capitals, at);
        auto output = rule ? rule->output : spelled(capitals[at]);
        if (text::contains("AEIOU", word[at]))
            stressFirstVowel(output);
        phonemes += output;
        // A rule with a focus of two letters gives one output and moves on by two.
        at += rule ? rule->focus.size() : 1;
        if (at < word.size())
            phonemes += '/';
    }
    return phonemes;
}

} // namespace quelmar::runtime::builtin
