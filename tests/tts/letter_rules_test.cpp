/*
 * Follows a word from its letters to its phonemes: the letter rules, the links and pauses between
 * words, and the choice of the stressed vowel. Rules are written in the tests themselves, so a
 * result depends on no data file. Positions of the stress count from 1, and 0 stands for none.
 */
#include "tests/support/cases.h"
#include "tts/stress.h"
#include "tts/word_phonemes.h"

#include <gtest/gtest.h>

namespace quelmar::tts {
namespace {

// The list gets an empty string at the end of the word, so a word for which no rule fits gives a
// list of one empty string.
PhonemeList converted(std::string_view rules, std::string_view word, std::size_t stressIndex = 0) {
    PhonemeList phonemes;
    convertWord(loadLetterRules(rules), word, stressIndex, phonemes);
    return phonemes;
}

TEST(LetterRules, EachContextSymbolFitsItsOwnLetters) {
    struct Case {
        std::string_view rule;
        std::vector<std::string_view> fits;
        std::vector<std::string_view> misfits;
    };
    // The letters in parentheses are sounded, and the signs around them must fit the neighbours; %
    // is the edge of the word. The sign * tests a letter without using it up, since *T fits XT but
    // not XBT. On the wrong side + and ] stand for themselves, and a sixth letter of context is
    // not compared.
    for (const auto& [rule, fits, misfits] : std::vector<Case>{
             {"(X)#%=x", {"XA", "XÜ"_l1}, {"X", "XB", "XAB"}},
             {"(X)&A=x", {"XZA"}, {"XSA", "XA"}},
             {"(X)*T=x", {"XT"}, {"XBT", "X"}},
             {"(X)*=x", {"XH"}, {"XL", "XR", "XA"}},
             {"(X)+%=x", {"XÍ"_l1}, {"XÊ"_l1, "XA"}},
             {"(X)[=x", {"X", "XR"}, {"XH", "XA"}},
             {"(X)\\%=x", {"X", "XS"}, {"XSS"}},
             {"%B#(X)=x", {"BAX"}, {"ABAX", "AX", "BBX"}},
             {"B](X)=x", {"BÔX"_l1}, {"BUX"}},
             {"_|(X)=x", {"NX", "ASX"}, {"BSX", "ALX", "X"}},
             {"+(X)]=x", {"+X]"}, {"EXA"}},
             {"(X)ABCDEF=x", {"XABCDE"}, {"XABCD"}},
         }) {
        for (const auto word : fits)
            EXPECT_EQ(converted(rule, word), (PhonemeList{"x", ""})) << rule << ' ' << word;
        for (const auto word : misfits)
            EXPECT_EQ(converted(rule, word), PhonemeList{""}) << rule << ' ' << word;
    }
}

TEST(LetterRules, TheFirstFittingRuleSoundsAndTheStressWaitsForASound) {
    // Skipped are the line with a semicolon, the one without parentheses and the one with nothing
    // in them. The sign & parts two phonemes, and H is silent.
    constexpr std::string_view rules = ";(A)=no\n\nno rule\n()=no\n(CH)=x|chá\r\n(H)=\n(X)=k&s\n(C)=k\n(A)=a\n(C)=no";
    // Z has no rule and gives nothing, and the later rule for C is never reached.
    EXPECT_EQ(converted(rules, "CHAZC", 3), (PhonemeList{"x", ">a", "k", ""}));
    // The stress is on the silent H, so it passes to the next sound, the k.
    EXPECT_EQ(converted(rules, "AHXA", 2), (PhonemeList{"a", ">k", "s", "a", ""}));
}

TEST(WordPhonemes, LinksWordsAndMarksPauses) {
    const auto rules = loadLetterRules("(A)=a\n(S)=s2\n(R)=r2");
    const std::vector<IntonedToken> tokens{{"111", ""},   {"222", "as"}, {"333", "ar"}, {"444", "as"},
                                           {"555", "xx"}, {"666", ","},  {"777", "a"}};
    // Before a written vowel s2 becomes z and r2 becomes r. The written word decides: "as" keeps
    // its s2 before "xx", though the dictionary respells that as ASAS. Inside a word the s2 stays
    // as well.
    EXPECT_EQ(convertWordsToPhonemes(tokens, rules, ExceptionDictionary("XX=ASAS")),
              (PhonemeList{";111|",   "__", "",                      //
                           ";222|as", "a",  "z",      "",            //
                           ";333|ar", "a",  "r",      "",            //
                           ";444|as", "a",  "s2",     "",            //
                           ";555|xx", ">a", "s2",     "a", "s2", "", //
                           ";666|,",  "_,", ";777|a", "a", "",   "__"}));
}

TEST(Stress, FollowsTheAccentOrTheEnding) {
    // The u of "que" and "quinze" is passed over, and a word without vowels gives 0.
    for (auto [word, position] : CasesOf<std::string_view, std::size_t>{
             {"casas", 2},  {"dia", 2},        {"lua", 2},      {"aqui", 4},   {"fui", 2},
             {"jardim", 5}, {"falam", 2},      {"igual", 4},    {"urubu", 5},  {"parque", 2},
             {"que", 3},    {"outro", 1},      {"muito", 2},    {"quinze", 3}, {"falou", 4},
             {"depois", 4}, {"PÁSSARO"_l1, 2}, {"órgão"_l1, 4}, {"brr", 0},    {"", 0}})
        EXPECT_EQ(findStressedVowel(word), position) << word;
}

} // namespace
} // namespace quelmar::tts
