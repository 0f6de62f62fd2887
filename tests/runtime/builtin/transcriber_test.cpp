/*
 * Checks how words become groups of phonemes under letter-to-sound rules. Most tests add echo
 * rules that give each letter back unchanged, so whatever differs in the result comes from
 * respelling, stress, exceptions or the rule being tried. The helper joins the rules, runs the
 * transcriber and strips the slashes.
 */
#include "runtime/speech/builtin/transcriber.h"
#include "tests/support/cases.h"
#include "text/strings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelmar::runtime::builtin {
namespace {

/// Under these rules every letter and mark stands for itself.
std::string echoRules() {
    // The pair has a rule of its own because the loop below gives none for a lone tilde.
    std::string rules = "(A~)=a~|\n";
    for (const char c : std::string_view("abcdefghijklmnopqrstuvwxyz'^\""))
        rules += std::string{'(', text::upperCaseAscii(c), ')', '=', c, '|', '\n'};
    return rules;
}

std::string transcribe(std::string_view words, std::string_view firstRules = {}, std::string_view exceptions = {}) {
    // The given rules stand ahead of the echo rules and win where both fit: "(T)%" is used before
    // the plain "(T)".
    const Transcriber transcriber(text::concat(firstRules, "\n", echoRules()), exceptions);
    return text::replaceAll(transcriber.transcribeForDiphones(words), "/", "");
}

TEST(Transcriber, WritesAGroupForEachWordInPlainSpelling) {
    // An accent comes out as a mark after its letter, so "avô" gives "avo^". Words without a vowel
    // are spelled letter by letter, as is a lone "w", while a "W" within a word reads as "u".
    for (auto [words, groups] : Cases{{"", ""},
                                      {" AÇÃO  avô "_l1, "[assa~o][avo^]"},
                                      {"d'água"_l1, "[da'gua]"},
                                      {"Wanda ya w", "[uAnda][ia][ _w]"},
                                      {"bcd,", "[ _b][ _c][ _d][ _,]"},
                                      {"a\tb", "[a][ _\x01][ _b]"},
                                      {"a7", "[a][ _7]"},
                                      {"ª º°§"_l1, "[ _ª][ _º][ _°][ _§]"_l1},
                                      {"m²±"_l1, "[ _m][ _²][ _±]"_l1},
                                      {"Straße Ýð"_l1, "[strAsse][i'd]"_l1}})
        EXPECT_EQ(transcribe(words), groups) << words;
    // A letter that no rule fits, here the o, is spelled with a capital. The last rule is used
    // although it ends without a bar or a line end.
    EXPECT_EQ(Transcriber("(CH)=x|\n(A)=a", {}).transcribeForDiphones("chao"), "[x/A/ /_O]");
}

TEST(Transcriber, FindsTheStressFromTheEnding) {
    // The capital in each word is the stress expected. Upper-casing the input hides it, so the
    // transcriber must find it again; "mar" and "ele" must come out without one.
    for (const std::string_view word : {"cAsa", "cAsas", "aquI", "comEu", "falAr", "fAlam", "jardIm", "bombOm", "sOl",
                                        "mar", "ele", "amIgo", "cAixa", "raInha", "caIndo", "seguIdo", "tatUs"})
        EXPECT_EQ(transcribe(text::upperCaseAscii(word)), text::concat("[", word, "]"));
    // A circumflex leaves no capital to place, but a diaeresis does not keep the ending from
    // deciding.
    EXPECT_EQ(transcribe("lâmpada naïves"_l1), "[la^mpada][nAi\"ves]");
}

TEST(Transcriber, RespellsExceptionsAndTheirPlurals) {
    // "casas" is found through "casa" and keeps its s, and an empty respelling drops the word.
    // "marte" has no stress, just as "mar" has none by itself.
    EXPECT_EQ(transcribe("casas hum mar sr", {}, "casa=caza\nhum=\nmar=marte\nsr=senhor"), "[cAzas][marte][senhor]");
}

TEST(Transcriber, MatchesEveryContextSymbol) {
    struct Case {
        std::string_view rule, fits, misfits;
    };
    // Each pair has a T in both words, so only the context decides. In the last rule just five
    // letters of context count: "taaaaa" fits although it has no B, while "taaaa" is one letter
    // short.
    for (const auto& [rule, fits, misfits] : {Case{"(T)#S", "tães"_l1, "atsa"},
                                              {"(T)%", "at", "ata"},
                                              {"(T)&A", "tra", "tsa"},
                                              {"(T)*S", "atsa", "atra"},
                                              {"(T)+S", "tês"_l1, "tas"},
                                              {"(T)[", "at", "atha"},
                                              {"(T)[S", "atsa", "atas"},
                                              {"(T)\\%", "ats", "atss"},
                                              {"P#(T)", "pãot"_l1, "apt"},
                                              {"%(T)", "ta", "at"},
                                              {"P](T)", "pót"_l1, "pet"},
                                              {"_(T)", "ta", "ast"},
                                              {"P_(T)", "pét"_l1, "peat"},
                                              {"A|(T)", "ant", "alt"},
                                              {"(T)AAAAAB", "taaaaa", "taaaa"}}) {
        const auto rules = text::concat(rule, "=9|");
        EXPECT_TRUE(text::contains(transcribe(fits, rules), '9')) << rule;
        EXPECT_FALSE(text::contains(transcribe(misfits, rules), '9')) << rule;
    }
}

TEST(Transcriber, SkipsMalformedRulesAndCutsLongOutputs) {
    // The faulty lines are passed over and the rule for B still works, but its output of 13
    // characters is cut to 11; the last "a" is the word's own.
    EXPECT_EQ(transcribe("ba", "\nnonsense\n()=x|\n(a)=x|\n(\xE9)=x\n(B)=0123456789abc|"), "[0123456789aa]");
}

TEST(Transcriber, LosesNothingOfAnEndlessWord) {
    const auto groups = transcribe(std::string(3000, 'a'));
    // Counted without regard to case, since a stressed vowel becomes a capital, and across groups,
    // however the word is divided.
    EXPECT_EQ(std::ranges::count(text::upperCaseAscii(groups), 'A'), 3000);
}

} // namespace
} // namespace quelmar::runtime::builtin
