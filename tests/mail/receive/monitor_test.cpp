/*
 * Drives the mailbox watch with queued keys and a scripted POP3 server, then judges it by what was
 * heard, what the server was sent and what became of the letters. Keys and server answers are laid
 * down before monitorMailbox is called, because the call comes back only when the watch is over.
 * The keys answer three questions in turn: the interval, whether to chime only when the count has
 * grown, and whether to receive by itself. An answer given to server.add serves for one command,
 * after which the server replies on its own account.
 */
#include "mail/receive/monitor.h"
#include "tests/mail/receive/receive_fixture.h"
#include "text/strings.h"

#include <atomic>

namespace quelmar::mail {
namespace {

using namespace std::chrono_literals;
using runtime::Key;
using test::says;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class Monitor : public test::ReceiveFixture {
protected:
    // The chime is heard as this name, and takeSignals looks for it by the same word.
    Monitor() { settings().configurationName = "Casa"; }

    /// The polls find these counts, one for each digit, and then the account is refused.
    void pollsFind(std::string_view counts) {
        for (const char count : counts) {
            server.add({"USER", "+OK\r\n"});
            server.add({"STAT", std::string("+OK ") + count + " 100\r\n"});
        }
        // The refusal is what ends the watch: "3340212" makes seven polls and an eighth connection
        // that stops here.
        server.add({"USER", "-ERR\r\n"});
        settings().pop3Password = test::testPassword;
    }

    /// "." for each connection, "!" for each chime.
    std::string takeSignals() {
        const auto heard = desktop.takeHeard();
        std::string signals;
        for (const auto sound : text::split(heard, '|'))
            signals += sound == "<beep>" ? "." : sound == "Casa" ? "!" : "";
        return signals;
    }
};

// Growth is measured from the poll before, not from the highest count: in 3340212 the first 2
// chimes after the 0, and the last 2 after the 1. With n, only the 0 stays quiet.
TEST_F(Monitor, ChimesWhenTheCountHasGrownOrAtEveryPollWithLetters) {
    for (auto [answers, signals] : Cases{{"\rsn", ".!..!..!..!."}, {"\rnn", ".!.!.!..!.!.!."}}) {
        pollsFind("3340212");
        desktop.type(answers);
        monitorMailbox(client());
        EXPECT_THAT(desktop.heard(), EndsWith("com o correio|OK"));
        EXPECT_EQ(takeSignals(), signals);
        EXPECT_EQ(settings().pop3Password, test::testPassword); // An account refused says nothing of the password.
    }
    EXPECT_THAT(server.takeHeard(), Not(HasSubstr("QUIT")));
}

// A wait below 15 seconds is raised to 15, and an answer that is empty, zero or not a number gives
// 60. The zero count followed by a refusal leaves one wait to measure.
TEST_F(Monitor, WaitsTheIntervalWithinItsLimits) {
    for (auto [typed, interval] : CasesOf<std::string_view, std::chrono::seconds>{
             {"5", 15s}, {"200", 200s}, {"", 60s}, {"0", 60s}, {"x", 60s}}) {
        pollsFind("0");
        std::chrono::milliseconds start;
        desktop.type(typed, Key::Enter, 's');
        desktop.then([&] { start = desktop.elapsed(); });
        desktop.type('n');
        monitorMailbox(client());
        EXPECT_THAT(desktop.elapsed() - start, AllOf(testing::Ge(interval), testing::Lt(interval + 10s))) << typed;
    }
}

TEST_F(Monitor, ReceivesByItselfAndStartsCountingAnew) {
    // Each letter has 43 bytes, so 86 is two of them. After the first receive one letter is left,
    // and it chimes only because the count begins again, 1 being no growth over 2.
    server.letters() = letters("123");
    for (const auto* pollThenReceive : {"+OK 2 86\r\n", "+OK 2 86\r\n"}) // The third letter comes later.
        server.add({"STAT", pollThenReceive});
    desktop.type("\rss");
    desktop.interruptAfter(90s, Key::Esc);
    monitorMailbox(client());
    EXPECT_THAT(desktop.heard(), HasSubstr("Recebidas|2"));
    EXPECT_EQ(text::replaceAll(takeSignals(), ".", ""), "!!!!"); // once for the news and once for the receive
    EXPECT_EQ(takeReceived(), letters("123"));
    EXPECT_EQ(desktop.caption, "QUELMAR Casa");
}

TEST_F(Monitor, AKeyTellsTheCountAndEscLeadsToAnOrdinaryReceive) {
    server.letters() = letters("1");
    desktop.type("\rsn");
    // Both keys come within the first 60-second wait, so the second telling is the key's doing and
    // not another poll's.
    desktop.interruptAfter(20s, 'x');
    desktop.interruptAfter(20s, Key::Esc);
    desktop.type(Key::Enter);
    monitorMailbox(client());
    EXPECT_THAT(desktop.heard(), HasSubstr(std::string("Cartas disponíveis: |1|Cartas disponíveis: |1|"_l1)));
    EXPECT_EQ(takeReceived(), letters("1"));
}

TEST_F(Monitor, ARefusalThatJudgesNoPasswordIsToldAsTheServerSaidItAndTheWatchGoesOn) {
    for (auto [command, refusal] : Cases{{"STAT", "-ERR [SYS/TEMP] busy"}, {"PASS", "-ERR [IN-USE] being read"}}) {
        server.letters() = letters("1");
        // Three connections follow: the refused poll, one that finds the letter and chimes, and
        // one turned away at USER to end the watch.
        server.add({std::string(command), text::concat(refusal, "\r\n")});
        server.add({"USER", "+OK\r\n"});
        server.add({"USER", "+OK\r\n"});
        server.add({"USER", "-ERR\r\n"});
        desktop.type("\rsn");
        monitorMailbox(client());
        const auto firstPoll = command == "STAT" ? "USER ana|PASS segredo42|STAT" : "USER ana|PASS segredo42";
        EXPECT_EQ(server.takeHeard(), text::concat(firstPoll, "|USER ana|PASS segredo42|STAT|USER ana")) << command;
        EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZSRVNGO), HasSubstr(text::concat("|", refusal, "|")),
                                           Not(says(Message::QZERRSEN))));
        EXPECT_EQ(takeSignals(), "..!.") << command;
        EXPECT_EQ(settings().pop3Password, test::testPassword) << command;
        EXPECT_EQ(server.letters(), letters("1"));
    }
}

TEST_F(Monitor, EscWhileAPollAwaitsTheServerEndsTheWatchAndKeepsThePassword) {
    std::atomic<bool> isSilent = false;
    server.add({"STAT", "", test::Fault::Then::FallSilent, [&] { isSilent = true; }});
    desktop.type("\rsn");
    // The Esc waits until the server holds back its answer to STAT, so it falls inside the poll
    // and not between two.
    desktop.interruptWhen([&] { return isSilent.load(); }, Key::Esc);
    monitorMailbox(client());
    EXPECT_THAT(desktop.heard(), AllOf(Not(says(Message::QZERCONX)), EndsWith("|OK")));
    EXPECT_EQ(settings().pop3Password, test::testPassword);
    EXPECT_FALSE(console().isKeyWaiting());
}

TEST_F(Monitor, AServerSilentForAMinuteEndsTheWatchSayingWhatMayBeWrong) {
    std::atomic<bool> isSilent = false;
    server.add({"STAT", "", test::Fault::Then::FallSilent, [&] { isSilent = true; }});
    desktop.isPeerSilent = [&] { return isSilent.load(); };
    desktop.type("\rsn");
    monitorMailbox(client());
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZSEMRES), says(Message::QZERCONX), EndsWith("|OK")));
}

TEST_F(Monitor, EndsOnAWrongPasswordAndOnEscAtAnyQuestion) {
    settings().pop3Password = "";
    desktop.type("errada\r\rsn");
    monitorMailbox(client());
    EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZERRSEN), says(Message::QZERCONX)));
    server.takeHeard();

    // In turn: Esc at the password, an empty password, then Esc at the interval and at the two
    // yes-or-no questions. Nothing may be sent before all are answered, which is why what the
    // server heard was emptied above.
    for (const auto* keys : {"\x1b", "\r", "senha\r\x1b", "\r\x1b", "\rs\x1b"}) {
        desktop.type(keys);
        monitorMailbox(client());
        EXPECT_THAT(desktop.takeHeard(), says(Message::QZDESIST));
    }
    EXPECT_EQ(server.takeHeard(), "");
}

} // namespace
} // namespace quelmar::mail
