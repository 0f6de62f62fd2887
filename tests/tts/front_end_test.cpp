/*
 * Runs the whole path from written text to phonemes and pitch with the data files that are
 * installed with the program. The fixture loads a front end from a private home and gathers its
 * complaints in one string, which the tests compare or clear. Some tests load again with a changed
 * set of file names, to see which faults stop the loading.
 */
#include "tests/support/cases.h"
#include "tests/support/private_home.h"
#include "text/strings.h"
#include "tts/front_end.h"

#include <gtest/gtest.h>

namespace quelmar::tts {
namespace {

struct ShippedFrontEnd : testing::Test {
    test::PrivateHome home;
    FrontEndFiles paths = FrontEndFiles::named(R"(c:\zelvin\ustanitts\portug)");
    std::string complaints;
    // Members are initialised in the order of their declaration. Loading reads home and paths and
    // may append to complaints, so this one must stay below them.
    FrontEnd frontEnd = *load(paths);

    Result<FrontEnd> load(const FrontEndFiles& files) {
        return FrontEnd::load(home.files(), files, [&](std::string_view message) { complaints += message; });
    }

    /// The pitch points of the phonemes, pauses apart.
    std::vector<int> melody(std::string_view sentence) const {
        // A line with a pitch point has four fields: name, duration, place in percent and pitch.
        // From "a 116 80 300" the 300 is taken; lines without a pitch are passed over.
        std::vector<int> pitches;
        for (const auto& line : frontEnd.phoLines(sentence))
            if (const auto fields = text::split(line, ' '); fields.size() == 4 && fields[0] != "_")
                pitches.push_back(text::leadingInteger(fields[3]));
        return pitches;
    }
};

TEST_F(ShippedFrontEnd, PronouncesPortuguese) {
    // The sign > marks the stressed vowel. Words affect each other: the s of "os" becomes z before
    // the vowel of "amigos".
    for (auto [written, phonemes] :
         Cases{{"cama, carro, caro", "k >@ m a k >a rr u k >a r u"},
               {"avô avó café você"_l1, "a v >o a v >oo k a f >ee v o s >e"},
               {"novo nova novos", "n >o v u n >oo v a n >oo v u s2"},
               {"pelo belo número"_l1, "p >e l u b >ee l u n >u m e r u"},
               {"comeram tiveram", "k o m >e r am w t i v >ee r am w"},
               {"caixa táxi próximo exame texto"_l1, "k >a y x a t >a k s i p r >oo s i m u e z >@ m i t >e s2 t u"},
               {"meio saiu atuais", "m >e y u s a >i w a t u >a y s2"},
               {"viagens homens órgãos"_l1, "v i >a j em y s2 >o m em y s2 >oo r2 g am w s2"},
               {"quente frequente", "k >em t i f r e k w >em t i"},
               {"os amigos", "u z a m >i g u s2"},
               {"Sra. Lima: 7", "s e nh >oo r a l >i m a s >ee t i"}})
        EXPECT_EQ(frontEnd.transcribe(written), phonemes) << written;
    EXPECT_EQ(complaints, "");
}

TEST_F(ShippedFrontEnd, EveryCharacterIsSpokenInPhonemesThatTheVoiceJoins) {
    // The counter is an int because one of eight bits would never reach 256.
    for (int code = 0; code < 256; ++code) {
        const std::string character(1, static_cast<char>(code));
        EXPECT_NE(frontEnd.transcribe(character), "") << code;
        // These two lines are what is put between phonemes whose diphone is missing from the list,
        // so finding one means that the voice can't join the sounds directly.
        for (const auto& line : frontEnd.phoLines(character))
            EXPECT_TRUE(line != "y 50" && line != "_ 50") << code;
    }
}

TEST_F(ShippedFrontEnd, AStatementFallsAQuestionRisesAndACommaHangsBetween) {
    const auto statement = melody("Chegou a carta.");
    const auto comma = melody("Chegou a carta,");
    const auto question = melody("Chegou a carta?");
    // The margins are ratios, so they hold at whatever base pitch the prosody file sets. From a
    // first pitch of 200 the statement must end below 170.
    EXPECT_LT(statement.back(), statement.front() * 0.85);
    EXPECT_GT(comma.back(), statement.back() * 1.15);
    EXPECT_GT(question.back(), comma.back() * 1.15);
    EXPECT_GT(melody("Chegou?").back(), melody("Chegou.").back() * 1.3);
    EXPECT_GT(melody("Sim?").back(), melody("Sim.").back() * 1.2);
}

TEST_F(ShippedFrontEnd, AnyMissingFileFailsAndOnlyTheProsodyIsComplainedOf) {
    for (const auto path : {&FrontEndFiles::rules, &FrontEndFiles::exceptions, &FrontEndFiles::abbreviations,
                            &FrontEndFiles::prosody, &FrontEndFiles::diphoneList}) {
        // A fresh copy for each pass, so that just one file is missing at a time.
        auto files = paths;
        files.*path = "missing";
        complaints.clear();
        EXPECT_TRUE(load(files).failedWith(Error::NotFound));
        EXPECT_EQ(complaints, path == &FrontEndFiles::prosody ? "Configuração da prosódia não foi achada"_l1 : "");
    }
}

TEST_F(ShippedFrontEnd, ReadsDataFilesInEitherEncoding) {
    paths.exceptions = "own.exc";
    // The same entry in UTF-8 and then in Latin-1. It is written in small letters but must serve
    // the word in capitals.
    for (const auto lines : {std::string_view("pão=café"), "pão=café"_l1}) {
        home.write(paths.exceptions, lines);
        EXPECT_EQ(load(paths)->transcribe("PÃO"_l1), "k a f >ee");
    }
}

} // namespace
} // namespace quelmar::tts
