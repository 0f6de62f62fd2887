#include "tests/support/runtime_fixture.h"
#include "tests/support/scoped_variable.h"

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;
using SpeechTest = test::RuntimeFixture;

TEST(NumberWords, SpellsNumbersOfUpToFifteenDigits) {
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

TEST_F(SpeechTest, TakesTheLevelFromTheCallerOrTheSettingsElseTheMiddleOne) {
    struct Case {
        int level;
        std::string_view setting;
        std::string_view database;
    };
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

TEST_F(SpeechTest, ASpeedLevelWithoutSettingsHasNoCutsAndTheUsualPauses) {
    set("SINTETIZADOR", "DIFONES2", "VOZ_DE_NOME_LONGO");
    for (const auto* key : {"CORTEFON2", "SOBRAFON2", "INTERPAL2", "CORTAFALA2", "PAUSAPONTO2", "PAUSAVIRG2"})
        set("SINTETIZADOR", key, "");
    set("SINTETIZADOR", "PAUSADOISPONTOS2", "muito");
    const auto profile = loadSpeedProfile(runtime().settingsFile, 2);
    EXPECT_EQ(profile.voiceDbName, "VOZ_DE_N");
    EXPECT_EQ(std::tie(profile.cuts.cut, profile.cuts.minimumKept, profile.cuts.wordGap), std::tuple(0, 0, 0));
    EXPECT_FALSE(profile.tuning.waveCompress);
    EXPECT_EQ(std::tie(profile.periodPauseMs, profile.commaPauseMs, profile.colonPauseMs), std::tuple(250, 150, 200));
}

TEST_F(SpeechTest, WithoutAServerSpeaksNumbersAndMarksFromRecordings) {
    set("TRADUTOR", "SAPI", "nao");
    const Cases cases = {
        {"007", "<_zero>|<_zero>|<_sete>"},
        {"-2017000", "<->|<_dois>|<_milhoes>|<_e>|<_dezeset>|<_mil>"},
        {"1-2", "<1>|<->|<2>"},
        {"!!!!!!\t?", "<!>|<!>|<!>|<!>|<click>|<click>|<?>"},
        {"www.", "<w>|<w>|<w>|<.>"},
    };
    for (const auto& [text, heard] : cases) {
        speech().speakText(text);
        EXPECT_EQ(desktop.takeHeard(), heard);
    }
    speech().speakText("1234567890123456");
    EXPECT_THAT(desktop.heard(), ::testing::StartsWith("<1>|<2>|<3>"));
}

TEST_F(SpeechTest, TellsTheTimeAndTheDate) {
    const test::ScopedVariable zone("TZ", "UTC");
    desktop.startTime = std::chrono::sys_days(std::chrono::year(2010) / 2 / 1) + 21h + 1min;
    desktop.type(Key::F8, Key::AltQ, 'a');
    EXPECT_EQ(runtime().readKeyPair(), 'a');
    EXPECT_EQ(row(1), "a");
    EXPECT_EQ(desktop.takeHeard(), "<_vinte>|<_e>|<_uma>|<_horas>|<_um>|<_minuto>");
    speech().speakDate();
    EXPECT_EQ(desktop.takeHeard(), "<_Segunda>|<_primeir>|<_de>|<_Feverei>|<_de>|<_dois>|<_mil>|<_e>|<_dez>");
}

TEST_F(SpeechTest, AServerSpeaksInTheBackgroundAndTheNextSoundWaitsForIt) {
    speech().speakText("one second of speech");
    EXPECT_EQ(desktop.elapsed(), 0ms);
    speech().startProgressClick();
    speech().startProgressClick();
    EXPECT_EQ(desktop.elapsed(), 0ms);
    speech().playBeep();
    EXPECT_GT(desktop.elapsed(), 1s);
    EXPECT_EQ(desktop.heard(), "one second of speech|<click>|<beep>");
}

TEST_F(SpeechTest, AKeySilencesAllUntilItIsRead) {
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

TEST_F(SpeechTest, ChoosesTheSapi5VoiceOrFallsBackOnTheBuiltInOne) {
    desktop.voiceNames = {"Ana", "Bia", "Dona Raquel"};
    for (auto [number, index] : CasesOf<std::string_view, std::size_t>{{"2", 1}, {"0", 2}, {"4", 2}}) {
        set("SERVFALA", "VOZ", number);
        speech().restartSpeech(0);
        EXPECT_EQ(desktop.chosenVoice, index);
    }
    desktop.voiceNames.clear();
    speech().restartSpeech(0);
    speech().speakText("7");
    EXPECT_EQ(desktop.heard(), "<_sete>");
}

TEST_F(SpeechTest, AnEngineThatCannotStartForItsFilesIsHeardToSaySoInTheBuiltInVoice) {
    set("TRADUTOR", "SAPI", "SIM");
    set("SERVFALA", "TIPOSAPI", "3");
    set("USTANITTS", "BASE", "outro");
    for (const std::string extension : {".nrl", ".exc", ".abr", ".dfn"})
        home.write(R"(c:\zelvin\ustanitts\outro)" + extension, home.read(R"(c:\zelvin\ustanitts\portug)" + extension));
    speech().speakText("ok");
    // The built-in voice's sounds stand in the transcript without their words: the complaint, then "ok".
    EXPECT_EQ(desktop.heard(), "<sound>|<sound>");
    EXPECT_THAT(desktop.messageBoxes, testing::ElementsAre("Configuração da prosódia não foi achada"_l1));
}

} // namespace
} // namespace quelmar::runtime
