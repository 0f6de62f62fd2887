/*
 * Covers speech from the wording of numbers up to the sound that comes out. Texts are cut into
 * words and recordings, the settings give a speed profile and a choice of server, and the speech
 * object sends the result to a server or to the built-in voice. The fake desktop writes down what
 * is heard, with recordings in angle brackets, and keeps the clock. A change of voice or speed in
 * the settings takes effect when speech is started again, so the tests that switch between them
 * restart it.
 */
#include "runtime/speech/text_pieces.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/scoped_variable.h"
#include "text/strings.h"

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;
using SpeechTest = test::RuntimeFixture;

TEST(NumberWords, SpellsNumbersOfUpToFifteenDigits) {
    // A number that ends in round thousands or more keeps a blank after its last word. A bare 1000
    // is "mil ", but after millions one thousand is "um mil ". The last row fills all fifteen
    // digits.
    const CasesOf<std::uint64_t, std::string_view> cases = {
        {0, "zero"},
        {100, "cem"},
        {123, "cento e vinte e tres"},
        {1000, "mil "},
        {1230, "mil e duzentos e trinta"},
        {1'001'000, "um milhão e um mil "_l1},
        {2'500'017, "dois milhões quinhentos mil e dezessete"_l1},
        {900'001'000'000'000, "novecentos trilhões e um bilhão "_l1},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(convertNumberToWords(number), words);
}

TEST(TextPieces, SayOrdinalAndDegreeSignsAfterANumberAndNameThemElsewhere) {
    // Puts words in square brackets and all other pieces in angle brackets, so that one string
    // shows both the cuts and the kinds.
    const auto piecesOf = [](std::string_view text) {
        std::string pieces;
        for (const auto& [kind, words] : cutIntoPieces(text))
            pieces += kind == TextPiece::Kind::Words ? text::concat("[", words, "]") : text::concat("<", words, ">");
        return pieces;
    };
    // An ordinal sign joins its number into one piece of words, while a degree sign becomes a word
    // after the number, singular only for 1. In "1-2º" the whole "1-2" is the piece before the
    // sign, so the sign isn't turned into an ordinal.
    for (auto [text, pieces] : Cases{{"1º lugar"_l1, "[primeiro][ lugar ]"},
                                     {"a 21ª vez"_l1, "[a ][vigésima primeira][ vez ]"_l1},
                                     {"30°C"_l1, "<30>[graus][C ]"},
                                     {"-1°"_l1, "<_45><1>[grau]"},
                                     {"0°"_l1, "<_zero>[graus]"},
                                     {"nº 5, ° só"_l1, "[nº ]<5><,><>[ ° só ]"_l1},
                                     {"1-2º"_l1, "<1-2>[º ]"_l1}})
        EXPECT_EQ(piecesOf(text), pieces) << text;
}

TEST_F(SpeechTest, TakesTheLevelFromTheCallerOrTheSettingsElseTheMiddleOne) {
    struct Case {
        int level;
        std::string_view setting;
        std::string_view database;
    };
    // Level 0 leaves the choice to the settings, where an empty value, 0 and 7 all give the middle
    // level. A caller's 9 also gives the middle one, not the 4 of the settings.
    for (const auto& [level, setting, database] : {Case{0, "", "DIFONES3"},
                                                   {0, "0", "DIFONES3"},
                                                   {0, "7", "DIFONES3"},
                                                   {0, "4", "DIFONES4"},
                                                   {9, "4", "DIFONES3"},
                                                   {2, "4", "DIFONES2"}}) {
        set("TRADUTOR", "VELOCIDADE", setting);
        EXPECT_EQ(loadSpeedProfile(runtime().settingsFile, level).voiceDbName, database) << level << setting;
    }
}

TEST_F(SpeechTest, TheSpeedLevelIsTheSpeedOfEveryServer) {
    struct Case {
        std::string_view engineType, speed, settingsLevel;
        int level;
        int speedGiven;
    };
    // A speed set by hand belongs to the level in the settings, and one level is two steps: 3 at
    // level 4 gives 5 at level 5. A speed of 9 at level 3 would put level 5 at 13, so all levels
    // move down by 3, which gives 6 at level 3 and 10 at level 5. The value 12 is off the scale
    // and counts as 0, hence 2 at level 4. An empty speed belongs to level 3, so level 5 gets 4.
    for (const auto& [engineType, speed, settingsLevel, level, speedGiven] : {
             // Set by hand, the speed is that of the level of the settings, and the other levels step from it.
             Case{"5", "0", "3", 1, -4},
             {"5", "0", "3", 3, 0},
             {"5", "", "5", 5, 4},
             {"5", "3", "4", 4, 3},
             {"5", "3", "4", 5, 5},
             {"5", "3", "4", 0, 3},
             {"5", "9", "3", 5, 10},
             {"5", "12", "3", 4, 2},
             {"3", "-1", "2", 1, -3},
             {"3", "-10", "3", 1, -10},
             // Near an end of the scale, the five levels are shifted to stay apart.
             {"5", "-10", "3", 2, -8},
             {"5", "-10", "3", 3, -6},
             {"5", "-5", "3", 1, -9},
             {"5", "9", "3", 3, 6},
             {"5", "10", "3", 4, 8},
             // Speech Dispatcher's in words a minute, where 0 leaves the voice's own.
             {"4", "0", "4", 3, 0},
             {"4", "0", "4", 0, 219},
             {"4", "0", "3", 1, 112},
             {"4", "200", "2", 2, 200},
             {"4", "200", "2", 3, 250},
         }) {
        set("SERVFALA", "TIPOSAPI", engineType);
        set("SERVFALA", "VELOCIDADE", speed);
        set("TRADUTOR", "VELOCIDADE", settingsLevel);
        // In words a minute a level is a factor of 1.25: 200 at level 2 gives 250 at level 3, and
        // from 112 at level 1 three levels up give 218.75, rounded to 219.
        EXPECT_EQ(loadServerChoice(runtime().settingsFile, level).speed, speedGiven)
            << engineType << " " << speed << " " << settingsLevel << " " << level;
    }
}

TEST_F(SpeechTest, EachSpeedLevelIsHeardFasterInTheBuiltInVoiceAndInOurMbrolaVoice) {
    for (const auto* server : {"NAO", "SIM"}) {
        set("TRADUTOR", "SAPI", server);
        set("SERVFALA", "TIPOSAPI", "3");
        std::vector<std::chrono::milliseconds> lengths;
        for (const int level : {1, 3, 5}) {
            speech().restartSpeech(level);
            // Without this check, a server that failed to start would leave the built-in voice to
            // be measured twice.
            ASSERT_EQ(speech().speechServerActive(), std::string_view(server) == "SIM");
            const auto start = desktop.elapsed();
            speech().speakText("Chegaram duas cartas novas de Maria, com as fotos da festa.");
            speech().waitWhileSpeaking();
            lengths.push_back(desktop.elapsed() - start);
        }
        // If level 3 takes 3000ms, level 1 must take more than 3600ms.
        EXPECT_GT(lengths[0], lengths[1] * 1.2) << server;
        EXPECT_GT(lengths[1], lengths[2] * 1.2) << server;
    }
}

TEST_F(SpeechTest, ASpeedLevelWithoutSettingsHasNoCutsAndTheUsualPauses) {
    set("SINTETIZADOR", "DIFONES2", "VOZ_DE_NOME_LONGO");
    for (const auto* key : {"CORTEFON2", "SOBRAFON2", "INTERPAL2", "CORTAFALA2", "PAUSAPONTO2", "PAUSAVIRG2"})
        set("SINTETIZADOR", key, "");
    set("SINTETIZADOR", "PAUSADOISPONTOS2", "muito");
    const auto profile = loadSpeedProfile(runtime().settingsFile, 2);
    // The name of the voice database is cut to eight characters.
    EXPECT_EQ(profile.voiceDbName, "VOZ_DE_N");
    EXPECT_EQ(std::tie(profile.cuts.cut, profile.cuts.minimumKept, profile.cuts.wordGap), std::tuple(0, 0, 0));
    EXPECT_FALSE(profile.tuning.waveCompress);
    // A pause that is no number, such as "muito", gets the usual value just like an empty one.
    EXPECT_EQ(std::tie(profile.periodPauseMs, profile.commaPauseMs, profile.colonPauseMs), std::tuple(250, 150, 200));
}

TEST_F(SpeechTest, WithoutAServerSpeaksNumbersAndMarksFromRecordings) {
    set("TRADUTOR", "SAPI", "nao");
    // Leading zeros make a number be read digit by digit. Of six equal marks in a row, four are
    // said. The names of the recordings are cut as well, as "_dezeset" shows.
    const Cases cases = {
        {"007", "<_zero>|<_zero>|<_sete>"},
        {"-2017000", "<->|<_dois>|<_milhoes>|<_e>|<_dezeset>|<_mil>"},
        {"1-2", "<1>|<->|<2>"},
        {"!!!!!!\t?", "<!>|<!>|<!>|<!>|<click>|<click>|<?>"},
        {"www.", "<w>|<w>|<w>|<.>"},
    };
    for (const auto& [text, heard] : cases) {
        speech().speakText(text);
        // Taking the transcript also empties it, so each row is compared with its own sounds.
        EXPECT_EQ(desktop.takeHeard(), heard);
    }
    // Sixteen digits are one more than can be put into words, so they are read one by one.
    speech().speakText("1234567890123456");
    EXPECT_THAT(desktop.heard(), ::testing::StartsWith("<1>|<2>|<3>"));
}

TEST_F(SpeechTest, TellsTheTimeAndTheDate) {
    // The start time is given in UTC; with this zone the spoken time is the same on any machine.
    const test::ScopedVariable zone("TZ", "UTC");
    desktop.startTime = std::chrono::sys_days(std::chrono::year(2010) / 2 / 1) + 21h + 1min;
    desktop.type(Key::F8, Key::AltQ, 'a');
    EXPECT_EQ(runtime().readKeyPair(), 'a');
    EXPECT_EQ(row(1), "a");
    // Hours are feminine and minutes masculine, so 21:01 takes "uma" and then "um".
    EXPECT_EQ(desktop.takeHeard(), "<_vinte>|<_e>|<_uma>|<_horas>|<_um>|<_minuto>");
    speech().speakDate();
    // The first of a month is said as an ordinal.
    EXPECT_EQ(desktop.takeHeard(), "<_Segunda>|<_primeir>|<_de>|<_Feverei>|<_de>|<_dois>|<_mil>|<_e>|<_dez>");
}

TEST_F(SpeechTest, AServerSpeaksInTheBackgroundAndTheNextSoundWaitsForIt) {
    speech().speakText("one second of speech");
    // No time has passed: speaking through a server returns before the sound is over.
    EXPECT_EQ(desktop.elapsed(), 0ms);
    speech().startProgressClick();
    // Asked for while the first click is still to come, the second adds none, as the transcript
    // shows.
    speech().startProgressClick();
    EXPECT_EQ(desktop.elapsed(), 0ms);
    // Unlike the two calls before it, the beep waits until the speech is over.
    speech().playBeep();
    EXPECT_GT(desktop.elapsed(), 1s);
    EXPECT_EQ(desktop.heard(), "one second of speech|<click>|<beep>");
}

TEST_F(SpeechTest, AKeySilencesAllUntilItIsRead) {
    // The key arrives while the first text is heard. As long as it is unread, the later calls
    // return without sound and without taking time.
    desktop.interruptOnHearing("first", 'x');
    speech().speakText("first");
    speech().speakText("second");
    speech().spellText("third");
    speech().playDtmf("1,2");
    EXPECT_EQ(desktop.heard(), "first");
    EXPECT_EQ(desktop.elapsed(), 0ms);
    EXPECT_EQ(console().readKey(), 'x');
    EXPECT_FALSE(speech().isSpeaking());
}

/// In each voice: the built-in one, eSpeak NG and our MBROLA voice.
TEST_F(SpeechTest, TheBeepKeepsTheKeyThatCutTheQuestionShortAndDropsThoseTypedBeforeIt) {
    const std::string_view question = "Digite os endereços eletrônicos para os carbonos"_l1;
    for (auto [server, engineType] : Cases{{"NAO", "5"}, {"SIM", "5"}, {"SIM", "3"}}) {
        set("TRADUTOR", "SAPI", server);
        set("SERVFALA", "TIPOSAPI", engineType);
        speech().restartSpeech(0);

        // This key comes in the middle of the question, so it answers the question and has to
        // outlive the beep.
        desktop.interruptAfter(300ms, 'i');
        desktop.type('g');
        speech().speakText(question);
        speech().playBeep();
        EXPECT_EQ(console().readKey(), 'i') << server << engineType;
        EXPECT_EQ(console().readKey(), 'g') << server << engineType;

        speech().speakText("Aguarde");
        speech().waitWhileSpeaking();
        // Goes into the queue before the question starts, so the beep has to drop it; 'a', typed
        // for the question, must be the next key read.
        console().pushKey('z'); // while the program works in silence
        desktop.type('a');
        speech().speakText(question);
        speech().playBeep();
        EXPECT_EQ(console().readKey(), 'a') << server << engineType;
        EXPECT_THAT(desktop.takeHeard(), ::testing::EndsWith("<beep>")) << server << engineType;
    }
}

TEST_F(SpeechTest, ChoosesTheSapi5VoiceOrFallsBackOnTheBuiltInOne) {
    desktop.voiceNames = {"Ana", "Bia", "Dona Raquel"};
    // Voices are numbered from 1 in the settings and from 0 on the desktop. Both 0 and 4 lie
    // outside the three voices and end up at index 2.
    for (auto [number, index] : CasesOf<std::string_view, std::size_t>{{"2", 1}, {"0", 2}, {"4", 2}}) {
        set("SERVFALA", "VOZ", number);
        speech().restartSpeech(0);
        EXPECT_EQ(desktop.chosenVoice, index);
    }
    // With no voice at all the server can't start, so the digit comes from a recording.
    desktop.voiceNames.clear();
    speech().restartSpeech(0);
    speech().speakText("7");
    EXPECT_EQ(desktop.heard(), "<_sete>");
}

TEST_F(SpeechTest, AnEngineThatCannotStartForItsFilesIsHeardToSaySoInTheBuiltInVoice) {
    set("TRADUTOR", "SAPI", "SIM");
    set("SERVFALA", "TIPOSAPI", "3");
    set("USTANITTS", "BASE", "outro");
    // These four files are enough for the engine to look for its prosody, which is not copied, so
    // that it has something to complain about.
    for (const std::string extension : {".nrl", ".exc", ".abr", ".dfn"})
        home.write(R"(c:\zelvin\ustanitts\outro)" + extension, home.read(R"(c:\zelvin\ustanitts\portug)" + extension));
    speech().speakText("ok");
    // The built-in voice's sounds stand in the transcript without their words: the complaint, then "ok".
    EXPECT_EQ(desktop.heard(), "<sound>|<sound>");
    // The complaint is shown as well as spoken, and once only.
    EXPECT_THAT(desktop.messageBoxes, testing::ElementsAre("Configuração da prosódia não foi achada"_l1));
}

} // namespace
} // namespace quelmar::runtime
