/*
 * Runs the SAPI 4 server against a real Speech Dispatcher process that belongs to the test and is
 * found through an environment variable. Texts go through the voice to that process, which keeps a
 * record of what it spoke and at which rate. As it works on its own time, the tests poll until a
 * state is reached instead of expecting it at once.
 */
#include "platform/speech_dispatcher_voice.h"
#include "runtime/speech/sapi4_server.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/servers/speech_dispatcher.h"
#include "text/strings.h"

#include <gtest/gtest.h>

namespace quelmar::runtime {
namespace {

using test::eventually;

class Sapi4Test : public ::testing::Test {
protected:
    static std::unique_ptr<SpeechServer> start(int voice) {
        return startSapi4(platform::createSpeechDispatcherVoice([] {}), {.voice = voice, .speed = 200, .pitch = 120});
    }

    // Returns once the dispatcher has the text, so that a test silences or freezes a speech under
    // way. A failed ASSERT here leaves this helper, not the test that called it.
    void startLongText(SpeechServer& server) {
        server.speakOnServer("uma fala longa");
        ASSERT_TRUE(eventually([&] { return text::contains(dispatcher.spoken(), "longa"); }));
        EXPECT_TRUE(server.isServerSpeaking());
    }

    test::PrivateSpeechDispatcher dispatcher;
    // Must come after the dispatcher, whose address it takes; it is also undone first.
    test::ScopedVariable address{"SPEECHD_ADDRESS", dispatcher.address()};
};

TEST_F(Sapi4Test, SpeaksWithTheBrazilianVoiceAndKnowsWhenItHasFinished) {
    // Voice 3 gives no server; the tests start voices 0, 1 and 2.
    EXPECT_FALSE(start(3));
    const auto server = start(0);
    ASSERT_TRUE(server);
    for (const auto text : {" opção "_l1, "7"_l1, "3"_l1, "17"_l1}) {
        server->speakOnServer(text);
        EXPECT_TRUE(eventually([&] { return !server->isServerSpeaking(); }));
    }
    // Blanks around a text are dropped and a lone digit is sent as a word, while 17 stays in
    // digits.
    EXPECT_EQ(dispatcher.spoken(), "ana:opção\nana:sete\nana:três\nana:17\n") << "a lone digit is no ordinal";
}

TEST_F(Sapi4Test, TheSpeedsOfTheSpeedLevelsReachTheVoice) {
    for (const int wordsPerMinute : {112, 0, 273}) { // those of the levels 1, 3 and 5
        const auto server = startSapi4(platform::createSpeechDispatcherVoice([] {}), {.speed = wordsPerMinute});
        ASSERT_TRUE(server);
        server->speakOnServer("ok");
        EXPECT_TRUE(eventually([&] { return !server->isServerSpeaking(); }));
    }
    // 0 leaves the voice's own rate, and the outer levels lie equally far on either side of it.
    EXPECT_EQ(dispatcher.rates(), "-64\n0\n64\n");
}

TEST_F(Sapi4Test, ASilencedTextDoesNotHoldUpTheNext) {
    const auto server = start(2);
    startLongText(*server);
    server->silenceServer();
    EXPECT_FALSE(server->isServerSpeaking());
    server->speakOnServer("next");
    EXPECT_TRUE(eventually([&] { return !server->isServerSpeaking(); }, std::chrono::seconds(30)));
    // The record still begins with the long text, so only its end is compared.
    EXPECT_TRUE(dispatcher.spoken().ends_with("john:next\n"));
}

TEST_F(Sapi4Test, SilencingDropsATextThatWaitsBehindTheOneSounding) {
    const auto server = start(2);
    startLongText(*server);
    server->speakOnServer("waiting");
    server->silenceServer();
    server->speakOnServer("next");
    EXPECT_TRUE(eventually([&] { return !server->isServerSpeaking(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(dispatcher.spoken().ends_with("john:next\n"));
    EXPECT_FALSE(text::contains(dispatcher.spoken(), "waiting"));
}

TEST_F(Sapi4Test, AServerThatStopsAnsweringEndsTheWait) {
    const auto server = start(1);
    startLongText(*server);
    // A stopped process keeps its connection open but never answers, so the server has to give up
    // by itself.
    kill(dispatcher.process().id(), SIGSTOP);
    EXPECT_TRUE(eventually([&] { return !server->isServerSpeaking(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(server->hasDied());
    // A stopped process handles no ordinary signal, so it is set going again before the fixture is
    // taken down.
    kill(dispatcher.process().id(), SIGCONT);
}

} // namespace
} // namespace quelmar::runtime
