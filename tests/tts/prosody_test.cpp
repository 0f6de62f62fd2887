/*
 * Covers the three steps that give speech its melody: loading the prosody file, giving each token
 * a pattern of three digits, and turning phonemes and patterns into lines with duration and pitch.
 * The expected lines are exact, so a change to a factor, to rounding or to the order of the steps
 * shows here. The last tests build their prosody by hand and read no prosody file.
 */
#include "tests/support/cases.h"
#include "text/strings.h"
#include "tts/intonation.h"
#include "tts/pho_lines.h"

#include <gtest/gtest.h>

namespace quelmar::tts {
namespace {

using Lines = std::vector<std::string>;

struct ProsodyFile : testing::Test {
    Lines complaints;

    Result<Prosody> load(std::string_view lines) {
        // Without this the complaints of an earlier load in the same loop would be compared too.
        complaints.clear();
        return loadProsody(lines, [&](std::string_view message) { complaints.emplace_back(message); });
    }
};

TEST_F(ProsodyFile, AFaultOfFormIsToldOnceAndRefusesTheFile) {
    // The first fault ends the reading: "b 2" is as wrong as "a 1" but isn't mentioned. The
    // sections may come in any order.
    for (auto [lines, complaint] :
         Cases{{"[CHAVES]\n[PROSÓDIA]"_l1, "Duração dos difones errada ou ausente"_l1},
               {"[DURAÇÃO]\na 1\nb 2"_l1, "Configuração da prosódia: fonema errado: a 1"_l1},
               {"[DURAÇÃO]\n[PROSÓDIA]"_l1, "Prosódia: palavras chaves ausentes"_l1},
               {"[DURAÇÃO]\n[CHAVES]\nde"_l1, "Configuração da prosódia: chave errada: de"_l1},
               {"[DURAÇÃO]\n[CHAVES]"_l1, "Prosódia: especificações ausentes"_l1},
               {"[PROSÓDIA]\nXX\n[DURAÇÃO]\n[CHAVES]"_l1, "Configuração da prosódia: chave errada: XX"_l1}}) {
        EXPECT_TRUE(load(lines).failedWith(Error::BadData)) << lines;
        EXPECT_EQ(complaints, Lines{std::string(complaint)});
    }
}

TEST_F(ProsodyFile, ABadNumberIsToldAndLeavesItsDefault) {
    // Each of the three values is faulty, yet the file is accepted. TABHERTZ keeps the two numbers
    // it was given, and the other eight are 0.
    const auto prosody = load("[DURAÇÃO]\na=x\n[CHAVES]\n[PROSÓDIA]\nhertz=\nTABHERTZ=7,8"_l1);
    ASSERT_TRUE(prosody);
    EXPECT_EQ(complaints.size(), 3);
    EXPECT_EQ(prosody->durations.at(0).duration, 100);
    EXPECT_EQ(prosody->hertz, 230);
    EXPECT_EQ(prosody->tabHertz, (std::array<int, 10>{7, 8}));
}

TEST_F(ProsodyFile, PatternsFollowTheKeysOfATokenAndItsNeighbours) {
    const auto prosody = load(" [PROSÓDIA] \n* note\n--|xx=678\n||..=321\n|at=?44\n|.-=9\n"
                              "[CHAVES]\n; note\no = atono\ne=at\n\n[DURAÇÃO]"_l1);
    ASSERT_TRUE(prosody);
    Lines intoned;
    // Tokens that no pattern fits get 555. The question mark takes the last digit of the token
    // before: after 678 the pattern ?44 becomes 844, after 555 it becomes 544. A pattern of one
    // digit is filled up with fives, as 9 is to 955.
    for (const auto& token :
         assignIntonation(tokenizeForProsody("Olá  O, mar. E...."_l1, prosody->keys), prosody->patterns))
        intoned.push_back(text::concat(token.pattern, "|", token.text));
    EXPECT_EQ(intoned, (Lines{"555|", std::string("678|Olá"_l1), "844|O", "555|,", "321|mar", "555|.", "555|", "544|E",
                              "955|.", "555|"}));
}

struct PhoLines : testing::Test {
    // A digit of a pattern picks a percentage of the 200 Hz: 1 is 50 percent, thus 100 Hz, 2 is
    // 200 Hz and 3 is 300 Hz. The digit 0 sets no pitch.
    Prosody prosody{{{"p", 50}, {"_,", 200}}, {}, {}, 200, {0, 50, 100, 150}};
    DiphoneList diphones = loadDiphoneList("_ _\n_ p\np-A 12\na  p\na _\n;a a\np y\nr2 y\nr2 _\n_ r2");

    Lines build(const PhonemeList& phonemes, SpeechFactors factors = {}) const {
        return buildPhoLines(phonemes, prosody, diphones, factors);
    }
};

TEST_F(PhoLines, TheStressLengthensAndThePatternSetsThreePitches) {
    // The stressed a lasts 100 * 1.45 * 0.8 = 116, and the p after it is lengthened as well, to
    // 58. The three pitches go to the first phoneme, the stressed one and the one marked ¨, each
    // times 1.5.
    EXPECT_EQ(build({";123|papa", "p", ">a", "p", std::string("¨a"_l1), "", ";300|,", "_,", "_ 30", "_"}, {0.8, 1.5}),
              (Lines{";papa", "p 40 50 150", "a 116 80 300", "p 58", "a 80 50 450", "", ";,", "_ 160 50 450", "_ 24",
                     "_ 80"}));
    EXPECT_EQ(build({";123|pa", "p", "a", "", ";0x1|pa", "p", ">a", ""}),
              (Lines{";pa", "p 50 50 100", "a 100", "", ";pa", "p 50", "a 145", ""}));
}

TEST_F(PhoLines, ALongWordHurriesUntilItsStress) {
    for (auto [opening, first] :
         Cases{{";000|12345678", "p 50"}, {";000|123456789", "p 45"}, {";000|1234567890123", "p 40"}}) {
        // Beyond 8 letters the sounds before the stress shrink to 90 percent, and with 13 letters
        // to 80. The p after it stays at 50 * 1.45 = 72.5, cut to 72.
        const auto lines = build({std::string(opening), "p", ">a", "p", ""});
        EXPECT_EQ(lines.at(1), first);
        EXPECT_EQ(lines.at(3), "p 72");
    }
}

TEST_F(PhoLines, AMissingDiphoneIsBridged) {
    // The bridge is a pause where the left phoneme has a pair with "_", as a and r2 have, and
    // otherwise y, as for p. It is also needed between two words.
    EXPECT_EQ(
        build({";000|", "p", "p", "a", "", ";000|", "a", "_", "r2", "a"}),
        (Lines{";", "p 50", "y 50", "p 50", "a 100", "", ";", "_ 50", "a 100", "_ 100", "r2 100", "_ 50", "a 100"}));
}

} // namespace
} // namespace quelmar::tts
