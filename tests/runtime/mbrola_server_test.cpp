/*
 * Starts speech servers on the fixture's fake desktop and judges them by what the desktop
 * recorded: blocks played, voice chosen, time gone by and complaints. The fixture builds a server
 * of type 3 from the runtime's own settings, console and player. A text handed to the server
 * sounds while the console waits for messages, so a test has to keep that wait going until the
 * server falls silent.
 */
#include "runtime/speech/speech_server.h"
#include "tests/support/runtime_fixture.h"

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;

class MbrolaServer : public test::RuntimeFixture {
protected:
    std::unique_ptr<SpeechServer> start(int speed = 0) {
        auto& parts = runtime();
        return startSpeechServer({desktop, home.files(), parts.settingsFile, parts.console, parts.player},
                                 {.engineType = 3, .speed = speed}, complain);
    }

    // Time runs on the desktop's clock, which is why a test can ask for exactly 700ms. The message
    // wait in the loop lets the speech go on.
    std::chrono::milliseconds timeToSay(SpeechServer& server, std::string_view text) {
        const auto before = desktop.elapsed();
        server.speakOnServer(text);
        while (server.isServerSpeaking())
            console().waitMessage();
        return desktop.elapsed() - before;
    }

    std::vector<std::string> complaints;
    tts::Complain complain = [this](std::string_view message) { complaints.emplace_back(message); };
};

TEST_F(MbrolaServer, IsTheEngineOfType3AndSapi5OfType5AndSapi4OfAnyOther) {
    // The fake desktop has no SAPI 4 voice, so that one can't start.
    auto& parts = runtime();
    const auto startType = [&](int engineType) {
        // 99 is an index that no start gives, so a 0 afterwards means that this very start chose a
        // voice, not an earlier one.
        desktop.chosenVoice = 99;
        const auto server = startSpeechServer({desktop, home.files(), parts.settingsFile, parts.console, parts.player},
                                              {engineType}, complain);
        // Dropped after the start, so that the last block can come only from "ok".
        desktop.played.clear();
        if (server)
            server->speakOnServer("ok");
        const bool isMbrola = !desktop.played.empty() && desktop.played.back().format.rate == 16000;
        return !server ? "none" : desktop.chosenVoice == 0 ? "SAPI 5" : isMbrola ? "MBROLA" : "?";
    };
    for (const auto& [engineType, engine] : CasesOf<int, std::string_view>{
             {3, "MBROLA"}, {5, "SAPI 5"}, {4, "none"}, {0, "none"}, {7, "none"}, {-3, "none"}})
        EXPECT_EQ(startType(engineType), engine) << engineType;
}

TEST_F(MbrolaServer, SpeaksThroughThePlayerAtTheChosenSpeedWithItsSectionEmpty) {
    for (const auto* key : {"MBROLA_DB", "DIR", "BASE"})
        set("USTANITTS", key, "");
    const auto timeAt = [&](int speed) {
        const auto server = start(speed);
        // A failed start counts as 0ms, which the check for more than a second then catches.
        return server ? timeToSay(*server, "Chegaram duas cartas novas.") : 0ms;
    };
    const auto plain = timeAt(0);
    ASSERT_GT(plain, 1s);
    // Both sides are counts of milliseconds: a plain 2400ms must become 1200, give or take 30.
    EXPECT_NEAR(timeAt(6) / 1ms, plain / 2ms, 30);
    EXPECT_EQ(desktop.played.back().format.bits, 16);
}

TEST_F(MbrolaServer, AKeySilencesALongTextAtOnceAndStaysQueued) {
    const auto server = start();
    std::string text;
    while (text.size() < 100'000)
        text += "Esta carta não acaba nunca. "_l1;
    desktop.interruptAfter(700ms, Key::Esc);
    EXPECT_EQ(timeToSay(*server, text), 700ms);
    // With so few blocks played, the rest of the long text was never handed over.
    EXPECT_LT(desktop.played.size(), 10);
    EXPECT_EQ(console().readKey(), Key::Esc);
}

TEST_F(MbrolaServer, DoesNotStartWithoutItsFilesAndShowsWhatIsWrongWithTheProsody) {
    set("USTANITTS", "DIR", R"(c:\regras)");
    set("USTANITTS", "BASE", "meu");
    EXPECT_EQ(start(), nullptr);
    EXPECT_THAT(complaints, testing::IsEmpty());

    // With its four rule files copied to the new base, the engine gets far enough to miss the
    // prosody and complain. Without them it had failed silently.
    for (const std::string extension : {".nrl", ".exc", ".abr", ".dfn"})
        home.write(R"(c:\regras\meu)" + extension, home.read(R"(c:\zelvin\ustanitts\portug)" + extension));
    EXPECT_EQ(start(), nullptr);
    EXPECT_THAT(complaints, testing::ElementsAre("Configuração da prosódia não foi achada"_l1));
}

} // namespace
} // namespace quelmar::runtime
