/*
 * Builds one flat list in which each token's opening line is followed by what is to be spoken for
 * it. Words pass through the exceptions before the letter rules. Linking waits until the list is
 * complete, because a word's last sound depends on how the next begins.
 */
#include "tts/word_phonemes.h"

#include "tts/letters.h"
#include "tts/stress.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

constexpr std::string_view pause = "__";

std::size_t stressIndexOf(std::string_view word) {
    constexpr std::string_view unstressedWords[] = {"POR", "DAS", "DOS", "COM", "NÃO"_l1, "SIM"};
    // The list is in capitals, so the word must already be in upper case.
    const bool unstressed = word.size() <= 2 || std::ranges::count(unstressedWords, word) > 0;
    return unstressed ? 0 : findStressedVowel(word);
}

void linkWords(PhonemeList& phonemes) {
    for (std::size_t opening = 2; opening + 1 < phonemes.size(); ++opening) {
        const auto& first = phonemes[opening + 1];
        // "r2", "", opening line, "a" turns "r2" into "r"; after an empty token the line two back
        // is the pause, so nothing is linked across it.
        if (!isOpeningLine(phonemes[opening]) || first.empty() || !text::contains("aeiouwy", first.front()))
            continue;
        auto& last = phonemes[opening - 2]; // An empty line lies between the two words.
        if (last == "r2")
            last = "r";
        else if (last == "s2")
            last = "z";
    }
}

} // namespace

PhonemeList convertWordsToPhonemes(const std::vector<IntonedToken>& tokens, const ContextRules& rules,
                                   const ExceptionDictionary& exceptions) {
    PhonemeList phonemes;
    for (const auto& token : tokens) {
        phonemes.push_back(text::concat(";", token.pattern, "|", token.text));
        if (token.text.empty()) {
            phonemes.emplace_back(pause);
            phonemes.emplace_back();
        } else if (isPunctuation(token.text.front())) {
            phonemes.push_back({'_', token.text.front()});
        } else {
            // Stress is sought after the exceptions, so that the index fits the text being
            // converted.
            const auto word = exceptions.applyExceptions(text::upperCaseAnsi(token.text));
            convertWord(rules, word, stressIndexOf(word), phonemes);
        }
    }
    phonemes.emplace_back(pause);
    linkWords(phonemes);
    return phonemes;
}

} // namespace quelmar::tts
