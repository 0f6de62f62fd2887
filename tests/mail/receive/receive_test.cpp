/*
 * Receives letters from scripted servers and from Dovecot, and compares what was saved, what is
 * left on the server and what the user saw or heard. One rule runs through the tests: a letter
 * leaves the server only once it is on the disk, since a DELE takes effect only with the QUIT. A
 * receive that is broken off returns 0 even when letters were saved. Keys, interruptions and
 * server faults are queued beforehand, as the receive runs to its end in one call. Peers work in
 * parallel, so flags shared with them are atomic or read after waitUntilIdle.
 */
#include "mail/main_menu/receive_commands.h"
#include "mail/net/connection.h"
#include "mail/receive/letter_summary.h"
#include "mail/receive/receive_letters.h"
#include "platform/network.h"
#include "tests/mail/receive/receive_fixture.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/servers/dovecot.h"
#include "text/strings.h"

#include <atomic>
#include <thread>

namespace quelmar::mail {
namespace {

using namespace std::chrono_literals;
using runtime::Key;
using test::Fault;
using test::says;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

class Receive : public test::ReceiveFixture {
protected:
    int receiveAsking() { return receiveLetters(client(), ReceiveMode::Asking); }
    int receiveAutomatically() { return receiveLetters(client(), ReceiveMode::Automatic); }

    // Gives exactly the size asked for: a header of 19 bytes, lines of 78, and a last line that
    // takes up the rest. For 1000, twelve lines reach 955, and the last has 43 letters and its
    // line end. A size below 21 would make the unsigned subtraction wrap.
    static std::string letterOfSize(std::size_t size) {
        std::string letter = "Subject: Grande\r\n\r\n";
        while (letter.size() + 100 < size)
            letter += std::string(76, 'x') + "\r\n";
        return letter + std::string(size - letter.size() - 2, 'x') + "\r\n";
    }
};

TEST_F(Receive, BringsEveryLetterFromDovecotInPortionsInTheClearAndOverTls) {
    const test::Certificate certificate;
    const auto trust = certificate.trust();
    test::Dovecot dovecot(certificate);
    set("QUANTASRECEBER", "2");
    // The first body begins its lines with dots, which POP3 doubles on the way; a lone dot sent as
    // it stands would end the letter early. The second holds Latin-1 bytes, which must come
    // through unchanged. With portions of two, the three letters need a second login.
    const Letters sent = {"Subject: a\r\n\r\n.\r\n..b\r\n.c\r\n", std::string("Subject: é\r\n\r\nação\r\n"_l1),
                          letterOfSize(300'000)};
    for (const bool secure : {false, true}) {
        for (const auto& letter : sent)
            dovecot.deliver(letter);
        settings().pop3Server = "localhost";
        settings().useSsl = secure;
        settings().pop3Port = secure ? dovecot.pop3TlsPort() : dovecot.pop3Port();
        EXPECT_EQ(receiveAutomatically(), 3) << screenText();
        // A failed EXPECT_EQ would print letters of 300,000 bytes.
        EXPECT_TRUE(takeReceived() == sent);
        EXPECT_EQ(dovecot.letterCount(), 0);
    }
}

/// The Esc ends a wait of the TLS session for the rest of the letter, and the session still serves for the QUIT.
TEST_F(Receive, EscWhileATlsServerHoldsTheLetterStillEndsTheSession) {
    const test::Certificate certificate;
    const auto trust = certificate.trust();
    std::atomic<bool> isHolding = false;
    std::atomic<bool> mayGoOn = false;
    std::string heard;
    const test::ScriptedPeer peer([&](test::PeerLink& link) {
        link.startTls(certificate);
        link.send("+OK\r\n");
        while (const auto command = link.readLine()) {
            heard += *command + "|";
            if (command->starts_with("RETR 2")) {
                link.send("+OK\r\nFrom: x\r\n");
                for (isHolding = true; !mayGoOn;)
                    std::this_thread::sleep_for(10ms);
                link.send("\r\nOi\r\n.\r\n");
            } else if (command->starts_with("RETR")) {
                link.send("+OK\r\n" + letters("1")[0] + ".\r\n");
            } else {
                // The refused CAPA means that no pipelining is announced; one and the same +OK
                // line serves for the other commands.
                link.send(command->starts_with("CAPA") ? "-ERR\r\n" : "+OK 2 90\r\n");
            }
        }
    });
    settings().pop3Server = "localhost";
    settings().pop3Port = peer.port();
    settings().useSsl = true;
    std::optional<std::chrono::milliseconds> heldSince;
    desktop.interruptWhen(
        [&] { // while the program waits for the server, and not as it looks for a key between two reads
            if (isHolding && !heldSince)
                heldSince = desktop.elapsed();
            // Fifty milliseconds into the hold, the assignment both frees the peer and makes the
            // condition true, so the rest of the letter can still come in and the session reach
            // its QUIT.
            return heldSince && desktop.elapsed() > *heldSince + 50ms && (mayGoOn = true);
        },
        Key::Esc);
    EXPECT_EQ(receiveAutomatically(), 0);
    // What the peer heard is a plain string, so it may be read only when the peer has finished
    // writing to it.
    peer.waitUntilIdle();
    EXPECT_EQ(takeReceived(), letters("1"));
    EXPECT_THAT(heard, AllOf(HasSubstr("DELE 1|"), Not(HasSubstr("DELE 2")), EndsWith("RETR 2|QUIT|")));
}

TEST_F(Receive, AsksForThePasswordOnceAndNeverShowsIt) {
    server.letters() = letters("1");
    settings().pop3Password = "";
    // In debug mode an RSET before the QUIT takes the deletions back, so the letter is received
    // and yet stays on the server.
    client().debugMode = true;
    desktop.type(test::testPassword, Key::Enter);
    desktop.then([&] { EXPECT_EQ(desktop.caption, "QUELMAR  - Recebendo..."); });
    desktop.type('?', Key::Enter);
    EXPECT_EQ(receiveAsking(), 1);

    EXPECT_EQ(server.takeHeard(), "USER ana|PASS segredo42|STAT|CAPA|LIST|RETR 1|DELE 1|RSET|QUIT");
    EXPECT_EQ(server.letters(), letters("1"));
    EXPECT_THAT(desktop.heard(), AllOf(HasSubstr("Existem no servidor |1| cartas com uso de |43 "),
                                       says(Message::QZOKPEG), Not(HasSubstr("segredo"))));
    EXPECT_EQ(desktop.caption, "QUELMAR");

    server.letters().clear();
    // No password is typed here: the one given above is still in the settings, and a second
    // question would find no key.
    EXPECT_EQ(receiveAsking(), 0);
    EXPECT_THAT(screenText(), AllOf(HasSubstr(">>>USER ana\n>>>+OK\n>>>PASS ...\n>>>STAT"), says(Message::QZNAOEXS)));
}

// An answer is a first and a last letter with a semicolon between, or only the last: 2;4 gives 2
// to 4, and 3 gives 1 to 3. A last one that is missing, unreadable or past the end becomes the
// final letter, and 4;2 fetches nothing.
TEST_F(Receive, TheAnswerToHowManyChoosesTheLetters) {
    for (auto [answer, fetched] :
         Cases{{"2;4", "234"}, {"3", "123"}, {"9", "12345"}, {"", "12345"}, {"4;x", "45"}, {"4;2", ""}}) {
        server.letters() = letters("12345");
        desktop.type(answer, Key::Enter, 'n');
        EXPECT_EQ(receiveAsking(), fetched.size()) << answer;
        EXPECT_EQ(takeReceived(), letters(fetched)) << answer;
        EXPECT_THAT(desktop.takeHeard(), says(Message::QZOKPEG));
    }
    // Five keys for three receives: zero and Enter, then Esc, then Enter and an Esc at the next
    // question. There are letters to ask about only because 4;2, the last case above, left all
    // five on the server.
    desktop.type('0', Key::Enter, Key::Esc, Key::Enter, Key::Esc);
    for (int waysToGiveUp = 3; waysToGiveUp > 0; --waysToGiveUp) {
        EXPECT_EQ(receiveAsking(), 0);
        EXPECT_THAT(desktop.takeHeard(), says(Message::QZCONCAN));
    }
    EXPECT_THAT(takeReceived(), IsEmpty());
}

// Portions follow the numbers the letters had at first: 1-2, 3-4, 5-6 and 7, of which the first
// letter is not asked for. Only letter 2 is gone when 4 and 6 come up, so they are numbers 3 and
// 5. Letter 4 keeps its place, as its DELE is refused; once letter 5 is gone too, letter 7 is
// number 5 in its turn.
TEST_F(Receive, PortionsRenumberByTheLettersReallyDeleted) {
    set("QUANTASRECEBER", "2");
    set("ESPERAPOP3", "100");
    settings().receiveSizeLimit = 1000;
    // One byte over the limit is left out, while exactly the limit is fetched.
    const auto tooBig = letterOfSize(1001);
    const auto justFits = letterOfSize(1000);
    const auto small = letters("12467");
    server.letters() = {small[0], small[1], tooBig, small[2], justFits, small[3], small[4]};
    server.add({"DELE 3", "-ERR locked\r\n"});     // the fourth letter, by then
    server.add({"RETR 5", "-ERR unreadable\r\n"}); // the sixth
    desktop.type("2;", Key::Enter, 'g');
    EXPECT_EQ(receiveAsking(), 4);
    EXPECT_EQ(takeReceived(), (Letters{small[1], small[2], justFits, small[4]}));
    EXPECT_EQ(server.letters(), (Letters{small[0], tooBig, small[2], small[3]}));
    EXPECT_THAT(desktop.heard(), HasSubstr("Bug na carta: 5:-ERR unreadable"));
    // Four portions have three waits of 100 seconds between them.
    EXPECT_THAT(desktop.elapsed(), AllOf(testing::Ge(300s), testing::Lt(400s)));
}

TEST_F(Receive, CtrlRSaysHowManyLettersCameAndNotTheNumberOfTheLastOneConsidered) {
    settings().receiveSizeLimit = 1000;
    server.letters() = {letters("1")[0], letterOfSize(2000)};
    desktop.type('n', 'n', 'n'); // no spam killer; the big one neither fetched nor deleted
    // The qualified name is needed: inside the test, the fixture's member of the same name would
    // hide this function.
    mail::receiveAutomatically(client());
    EXPECT_THAT(desktop.heard(), HasSubstr("Recebidas|1"));
    EXPECT_EQ(server.letters().size(), 1);
}

TEST_F(Receive, LetterByLetterObeysEachAnswer) {
    set("CLEK", "NAO");
    server.letters() = letters("123456");
    server.add({"TOP 4", "-ERR no header\r\n"});
    // Letter 1 is brought with Enter, 2 is neither brought nor deleted, and 3 is deleted without
    // being brought, after an x that counts for no answer. Letter 4 gets no question, its header
    // being refused. The arrows at letter 5 reach the choice that brings it and the rest, so 6 has
    // no key of its own.
    desktop.type(Key::Enter, 's', Key::Enter, "nn", "nxs", Key::Down);
    desktop.then([&] { EXPECT_THAT(screenText(), says(Message::QZAJIN05)); });
    desktop.type(Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter);
    EXPECT_EQ(receiveAsking(), 3);
    EXPECT_EQ(takeReceived(), letters("156"));
    EXPECT_EQ(server.letters(), letters("24"));
    EXPECT_THAT(desktop.heard(), AllOf(HasSubstr("| 1|Bia| Carta 1|Quer trazer"), HasSubstr("4:-ERR no header")));
}

TEST_F(Receive, ABigLetterIsAskedAboutAndTheQuestionTellsDetails) {
    settings().receiveSizeLimit = 1000;
    // 58 bytes of header lines stand before the 2000, hence the 2058 told below. The folded
    // Content-Type must not hide the sender that follows it.
    server.letters() = {"Content-Type: multipart/mixed;\r\n boundary=x\r\nFrom: bia@x\r\n" + letterOfSize(2000)};
    const std::string question = "Quer trazer ? ";
    const std::string summary = "<beep>|bia@x| Grande|Tamanho |2058 |" + question;
    // Checks what was heard since the check before, once the keys queued so far have been taken.
    // The text is captured by value because the lambda runs later, during the receive, when a
    // temporary argument is gone.
    const auto expectHeard = [&](const std::string& text) {
        desktop.then([this, text] { EXPECT_THAT(desktop.takeHeard(), EndsWith(text)); });
    };
    expectHeard(summary);
    desktop.type('a');
    expectHeard("<beep>| Grande|" + question);
    desktop.type('z');
    expectHeard("Tamanho |2058 |" + question);
    desktop.type(Key::Down, Key::Esc);
    desktop.then([&] { EXPECT_THAT(desktop.takeHeard(), AllOf(EndsWith(question), Not(HasSubstr("Grande")))); });
    desktop.type('?');
    expectHeard("F1 para ajuda|" + summary);
    desktop.type(Key::F1);
    expectHeard("sobre a carta|ESC - Cancela|" + summary);
    desktop.type('i');
    desktop.then([&] { EXPECT_THAT(row(6), AllOf(HasSubstr("e-mail:"), EndsWith("bia@x"))); });
    desktop.type(Key::Esc, 'd');
    expectHeard(text::concat("apagadas|", summary));
    desktop.type(Key::Esc);
    EXPECT_EQ(receiveAutomatically(), 0);
    EXPECT_TRUE(client().debugMode);
    // One TOP fetched the header for all these answers, and with nothing to delete there is no
    // QUIT.
    EXPECT_THAT(server.takeHeard(), EndsWith("LIST|TOP 1 0"));
}

TEST(LetterSummary, TakesTheSenderApartAndDecodes) {
    // A comma or an escaped quote inside a quoted name belongs to the name, and a folded line is
    // joined. Without a name the whole field stands in for it, and of two From lines the first
    // counts. The field is found here although it is written in capitals.
    for (auto [from, summary] : Cases{{"\"Lima, Bia\" <b@x>", "Lima, Bia|b@x"},
                                      {"=?utf-8?Q?Jo=C3=A3o?=\r\n <j@x>", "João|j@x"_l1},
                                      {"c@x (Caio)", "Caio|c@x (Caio)"},
                                      {"<d@x>", "<d@x>|d@x"},
                                      {R"("Reis, Ana \"Nina\"" <r@x>)", R"(Reis, Ana "Nina"|r@x)"},
                                      {"e@x\r\nFrom: \"Should be Ignored\" <test@test.com>", "e@x|e@x"}}) {
        const auto letter = summariseLetter(text::concat("FROM: ", from, "\r\n\r\nFrom: body\r\n"), 1);
        EXPECT_EQ(letter.name + "|" + letter.address, summary);
    }
    // No blank line closes this header, and its last field must be read all the same.
    const auto letter = summariseLetter("Reply-To: r@x\r\nDate: Fri, 5 Jan 2024 14:22:33 -0300\r\n", 1);
    EXPECT_EQ(letter.replyTo + "|" + letter.date, "r@x|Sexta 5/1/2024");
}

TEST_F(Receive, AConnectionCutAtAnyStepLosesNothingAndIsSaidWhetherTheServerPipelinesOrNot) {
    const auto partOfLetter = "+OK\r\nFrom: x\r\nhalf a li";
    for (const bool pipelines : {true, false})
        for (auto [command, reply] : Cases{{"(greeting)", "+O"},
                                           {"USER", ""},
                                           {"PASS", ""},
                                           {"STAT", ""},
                                           {"CAPA", ""},
                                           {"LIST", ""},
                                           {"RETR 2", ""},
                                           {"RETR 2", partOfLetter},
                                           {"DELE 2", ""},
                                           {"QUIT", ""}}) {
            server.announcePipelining(pipelines);
            server.letters() = letters("12");
            // The cut after PASS empties the password, and the next round would then stop to ask
            // for it.
            settings().pop3Password = test::testPassword;
            server.add({std::string(command), std::string(reply), Fault::Then::HangUp});
            EXPECT_EQ(receiveAutomatically(), 0) << command;
            // Both letters stay even when the cut comes at the QUIT, with both already marked:
            // until that command is carried out no deletion counts.
            EXPECT_EQ(server.letters(), letters("12")) << command;
            EXPECT_THAT(desktop.takeHeard(), says(Message::QZCONCAN)) << command;
            EXPECT_EQ(settings().pop3Password.empty(), command == "PASS");
            const auto received = takeReceived();
            if (command == "RETR 2") { // and nothing of the second, which comes whole next time
                EXPECT_EQ(received, letters("1")) << reply;
            }
            // takeReceived has removed the letters by now, so a file found here would be a part of
            // one left behind.
            EXPECT_TRUE(std::filesystem::is_empty(home.files().nativePath(inbox))) << command; // not even hidden
        }
}

TEST_F(Receive, ACutAtTheNextPortionsLoginKeepsWhatTheFirstOneBrought) {
    set("QUANTASRECEBER", "1");
    for (const auto* command : {"USER", "PASS", "STAT"}) {
        server.letters() = letters("12");
        // One line answers all three commands: any +OK will do for USER and PASS, and for STAT it
        // counts two letters of 43 bytes.
        server.add({command, "+OK 2 86\r\n"}); // the first login's
        server.add({command, "", Fault::Then::HangUp});
        EXPECT_EQ(receiveAutomatically(), 0) << command;
        EXPECT_THAT(desktop.takeHeard(), says(Message::QZCONCAN)) << command;
        EXPECT_EQ(takeReceived(), letters("1")) << command;
        EXPECT_EQ(server.letters(), letters("2")) << command;
        settings().pop3Password = test::testPassword;
    }
}

TEST_F(Receive, ALetterThatCannotBeWrittenStaysOnTheServerAndTheOnesSavedBeforeItGo) {
    const Letters sent = {letterOfSize(1000), letterOfSize(200'000), letterOfSize(1000)};
    // The first letter takes 1000 bytes and the second 200,000: a room of zero stops the first,
    // and even 199,999 is too little for the second.
    for (const std::size_t room : {0, 100'000, 199'999}) {
        server.letters() = sent;
        const test::FullDisk full(room);
        EXPECT_EQ(receiveAutomatically(), 0);
        const auto saved = std::ptrdiff_t{room == 0 ? 0 : 1};
        EXPECT_TRUE(takeReceived() == Letters(sent.begin(), sent.begin() + saved)) << room;
        EXPECT_TRUE(std::filesystem::is_empty(home.files().nativePath(inbox))) << room;
        EXPECT_TRUE(server.letters() == Letters(sent.begin() + saved, sent.end())) << room;
        const auto heard = server.takeHeard();
        EXPECT_THAT(heard, Not(HasSubstr("DELE 2"))) << room;
        EXPECT_EQ(heard.ends_with("QUIT"), saved > 0) << room; // with nothing to delete, the connection is dropped
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZPROGRV), says(Message::QZCONCAN)));
    }
    // The disk has its room again here, as the full one ended with each round; now it is the
    // directory that cannot be written to.
    server.letters() = sent;
    settings().receiveDirectory = "c:\\nenhum";
    receiveAutomatically();
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZPROGRV));
    EXPECT_TRUE(server.letters() == sent);
}

/// However the receive is stopped midway, the letters saved before are deleted on the server with a QUIT, and the one
/// on its way stays there, with nothing of it on the disk: none comes twice.
TEST_F(Receive, AStopMidwayDeletesTheLettersSavedAndLeavesTheRest) {
    enum class Stop { EscWithinALetter, EscAtTheQuestion, CloseWithinALetter };
    settings().receiveSizeLimit = 2'000'000;
    const auto small = letters("124");
    const Letters sent = {small[0], small[1], letterOfSize(2'000'100), small[2]};
    // A star stands for a block begun, so a short letter shows one; four in a row come from the
    // big one.
    const auto isWithinTheBigOne = [&] { return text::contains(screenText(), "****"); };
    for (const bool pipelines : {true, false})
        for (const auto stop : {Stop::EscWithinALetter, Stop::EscAtTheQuestion, Stop::CloseWithinALetter}) {
            const auto about = testing::Message() << pipelines << " " << static_cast<int>(stop);
            server.announcePipelining(pipelines);
            server.letters() = sent;
            if (stop == Stop::EscWithinALetter) {
                desktop.type('t'); // at the question about the big one
                desktop.interruptWhen(isWithinTheBigOne, Key::Esc);
            } else if (stop == Stop::EscAtTheQuestion) {
                desktop.type(Key::Esc);
            } else {
                desktop.type('t');
                // The condition sends the close request itself, and the comma then makes it true
                // whatever the sending gives.
                desktop.interruptWhen(
                    [&] { return isWithinTheBigOne() && (desktop.send(platform::CloseRequest{}), true); }, 'x');
            }
            // Closing leaves the receive by an exception, and the QUIT and the removal of the
            // half-written letter must happen on that way out too.
            if (stop == Stop::CloseWithinALetter)
                EXPECT_THROW(receiveAutomatically(), runtime::ProgramEnd) << about;
            else
                EXPECT_EQ(receiveAutomatically(), 0) << about;
            EXPECT_EQ(takeReceived(), Letters(sent.begin(), sent.begin() + 2)) << about;
            EXPECT_TRUE(std::filesystem::is_empty(home.files().nativePath(inbox))) << about;
            EXPECT_TRUE(server.letters() == Letters(sent.begin() + 2, sent.end())) << about;
            const auto heard = server.takeHeard();
            EXPECT_THAT(heard, AllOf(HasSubstr("DELE 2"), Not(HasSubstr("DELE 3")), EndsWith("QUIT"))) << about;
            EXPECT_THAT(heard, Not(HasSubstr("DELE 4"))) << about;
            desktop.takeHeard();
        }
}

TEST_F(Receive, EscAsALetterIsAnnouncedSavesNoMore) {
    server.letters() = letters("12345");
    desktop.type(Key::Enter, 't');
    // The 2 is heard as the second letter is announced, before any of it is saved.
    desktop.interruptOnHearing(" 2", Key::Esc);
    EXPECT_EQ(receiveAsking(), 0);
    EXPECT_EQ(takeReceived(), letters("1"));
    EXPECT_EQ(server.letters(), letters("2345"));
}

TEST_F(Receive, NoDeletionIsMadeFinalWhenTheLettersCannotBeSyncedOrDebugCannotUndoIt) {
    server.letters() = letters("12");
    desktop.type("ss");
    // With the directory gone, the saved letters cannot be synced, and so the server must keep
    // them.
    desktop.then([&] { std::filesystem::remove_all(home.files().nativePath(inbox)); });
    desktop.type("nn");
    EXPECT_EQ(receiveAsking(), 0);
    EXPECT_THAT(desktop.heard(), says(Message::QZPROGRV));

    ASSERT_TRUE(home.files().makeFolder(inbox));
    client().debugMode = true;
    // A refused RSET leaves the deletions standing, and a QUIT would then carry them out. The
    // letters are not put back between the two halves of the test, so the last check covers both.
    server.add({"RSET", "-ERR\r\n"});
    EXPECT_EQ(receiveAutomatically(), 0);
    EXPECT_EQ(server.letters(), letters("12"));
}

TEST_F(Receive, ARefusedLoginIsSaidInTheServersWords) {
    server.add({"USER", "-ERR who?\r\n"});
    receiveAutomatically();
    EXPECT_THAT(desktop.takeHeard(), AllOf(HasSubstr("A conta |ana|"), HasSubstr("assim|-ERR who?|Conexao")));
    EXPECT_EQ(settings().pop3Password, test::testPassword);

    // Kept from an earlier run, in the slot of the settings and in that of their configuration; another
    // configuration's password stays.
    const auto& storage = client().storage;
    const auto use = passwordUse(settings(), MailService::Pop3);
    settings().configurationName = "casa";
    // The slot is CASA and the configuration casa: the names are matched without regard to case. A
    // refused password is erased from both of its slots as well as from the settings.
    for (const auto& [slot, password] :
         CasesOf<PasswordSlot, std::string>{{currentSettingsSlot, "errada"}, {"CASA", "errada"}, {"praia", "outra"}})
        ASSERT_TRUE(storePassword(storage, slot, MailService::Pop3, password, use));
    settings().pop3Password = "errada";
    receiveAutomatically();
    EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZASENHA), HasSubstr("-ERR wrong password")));
    EXPECT_EQ(settings().pop3Password, "");
    EXPECT_THAT(secrets.secrets, ElementsAre(Pair("POP3 [PRAIA]", "outra")));
}

TEST_F(Receive, APasswordRefusedForTheServersOwnReasonIsKept) {
    // These codes in brackets speak of the mailbox or the server and not of the password. One is
    // in small letters, as the case must not matter.
    for (const auto* refusal : {"-ERR [IN-USE] locked", "-ERR [login-delay] wait", "-ERR [SYS/TEMP] busy"}) {
        server.add({"PASS", text::concat(refusal, "\r\n")});
        receiveAutomatically();
        EXPECT_THAT(desktop.takeHeard(),
                    AllOf(says(Message::QZSRVNGO), HasSubstr(refusal), Not(says(Message::QZASENHA))));
        EXPECT_EQ(settings().pop3Password, test::testPassword) << refusal;
    }
    // Stored as well this time, so that the next refusal shows that the saved copy is kept too.
    EXPECT_TRUE(storePassword(client().storage, currentSettingsSlot, MailService::Pop3, test::testPassword,
                              passwordUse(settings(), MailService::Pop3)));
    server.add({"PASS", "-ERR [IN-USE] locked\r\n"});
    receiveAutomatically();
    EXPECT_THAT(secrets.secrets, ElementsAre(Pair("POP3", test::testPassword)));

    server.add({"PASS", "-ERR [AUTH] wrong\r\n"}); // which is about the password
    receiveAutomatically();
    EXPECT_EQ(settings().pop3Password, "");
}

TEST_F(Receive, SaysWhyItCouldNotConnect) {
    const test::Port closed;
    const test::Certificate untrusted;
    bool heardAnything = false;
    const test::ScriptedPeer stranger([&](test::PeerLink& link) {
        link.startTls(untrusted);
        link.send("+OK\r\n");
        // A line read here would be the client speaking over a session whose certificate it has no
        // reason to trust.
        heardAnything = link.readLine().has_value();
    });
    settings().useSsl = true;
    for (const auto& [host, port, message] : {std::tuple{"no such name", 995, Message::QZSEMSRV},
                                              {"localhost", closed.number(), Message::QZNAOCON},
                                              {"localhost", stranger.port(), Message::QZSSLNAO}}) {
        settings().pop3Server = host;
        settings().pop3Port = port;
        receiveAutomatically();
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(message), says(Message::QZCONCAN)));
    }
    stranger.waitUntilIdle();
    EXPECT_FALSE(heardAnything);
}

TEST_F(Receive, WithTheOldOffLineCheckAMachineOnANetworkStillConnects) {
    if (!platform::hasOutwardAddress())
        GTEST_SKIP() << "this machine has no network";
    settings().verifyLocalAddress = true; // as [ORBELO] WINDOWS of an older installation turns it on
    server.letters() = letters("1");
    receiveAutomatically();
    EXPECT_EQ(takeReceived(), letters("1"));
    EXPECT_THAT(desktop.heard(), Not(HasSubstr("internet desativada")));
}

TEST_F(Receive, AnExpiredCertificateOrOneForAnotherNameHearsNoAccount) {
    const test::Certificate expired("DNS:localhost", test::Certificate::Validity::Expired);
    const test::Certificate forAnother("DNS:pop.example.com,IP:127.0.0.2");
    settings().useSsl = true;
    for (const auto& [certificate, host] :
         {std::pair{&expired, "localhost"}, {&forAnother, "localhost"}, {&forAnother, "127.0.0.1"}}) {
        std::atomic<bool> heardAnything = false;
        const test::ScriptedPeer peer([&](test::PeerLink& link) {
            link.startTls(*certificate);
            link.send("+OK\r\n");
            heardAnything = link.readLine().has_value();
        });
        // Trusted in each round, so that only the date or the name can be the reason for the
        // refusal.
        const auto trust = certificate->trust();
        settings().pop3Server = host;
        settings().pop3Port = peer.port();
        EXPECT_EQ(receiveAutomatically(), 0);
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZSSLNAO), says(Message::QZCONCAN))) << host;
        peer.waitUntilIdle();
        EXPECT_FALSE(heardAnything) << host;
    }
}

TEST_F(Receive, OnlyEscEndsAWaitForASilentServer) {
    std::atomic<bool> isSilent = false;
    server.letters() = letters("1");
    server.add({"LIST", "", Fault::Then::FallSilent, [&] { isSilent = true; }});
    // The x comes first and must not end the wait; the Esc follows 50 ms later. Both must be used
    // up, as the last check asks, or they would answer a later question.
    desktop.interruptWhen([&] { return isSilent.load(); }, 'x');
    desktop.interruptAfter(50ms, Key::Esc);
    EXPECT_EQ(receiveAutomatically(), 0);
    EXPECT_THAT(desktop.heard(), says(Message::QZCONCAN));
    EXPECT_FALSE(console().isKeyWaiting());
}

TEST_F(Receive, AServerSilentForAMinuteIsGivenUpAndThePortOrSecurityIsNamedOnlyBeforeItAnswered) {
    std::atomic<bool> isSilent = false;
    desktop.isPeerSilent = [&] { return isSilent.load(); };
    for (auto [command, reply] :
         Cases{{"(greeting)", ""}, {"LIST", ""}, {"RETR", "+OK\r\nFrom: x\r\n"}, {"DELE", ""}}) {
        const auto said = command == std::string_view("(greeting)") ? Message::QZSEMRES : Message::QZPAROU;
        // Lowered before the next fault is laid down, or this round would seem silent from its
        // start.
        isSilent = false;
        server.letters() = letters("1");
        server.add({std::string(command), std::string(reply), Fault::Then::FallSilent, [&] { isSilent = true; }});
        const auto start = desktop.elapsed();
        EXPECT_EQ(receiveAutomatically(), 0) << command;
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(said), says(Message::QZCONCAN), Not(says(Message::QZPROCON))))
            << command;
        EXPECT_GE(desktop.elapsed() - start, 60s) << command;
        EXPECT_LT(desktop.elapsed() - start, 125s) << command; // the letter's start may come after a first minute
        EXPECT_EQ(server.letters(), letters("1")) << command;
        // Silent at DELE, the letter is already saved whole, so it is then on the disk and on the
        // server; silent within RETR, the part that came is thrown away.
        EXPECT_EQ(takeReceived(), command == std::string_view("DELE") ? letters("1") : Letters{}) << command;
        EXPECT_THAT(screenText(),
                    HasSubstr(text::concat(getMessageText(said), "\n\n\nConexao com servidor foi cancelada")))
            << command;
    }
}

TEST_F(Receive, AKeyIsAnsweredWhileASlowServerHoldsTheRestOfTheLetter) {
    std::atomic<bool> answered = false;
    std::atomic<bool> heldUntilAnswered = false;
    const test::ScriptedPeer slow([&](test::PeerLink& link) {
        link.send("+OK\r\n");
        // In the order of the commands: USER, PASS, STAT, CAPA, LIST and RETR. The last reply
        // brings only 9 bytes of a letter announced as 90.
        for (const auto* reply :
             {"+OK\r\n", "+OK\r\n", "+OK 1 90\r\n", "-ERR\r\n", "+OK 1 90\r\n", "+OK\r\nFrom: x\r\n"}) {
            link.readLine();
            link.send(reply);
        }
        // Ten seconds at most, so that a key left without an answer fails the test and does not
        // hang it; heldUntilAnswered tells the two endings apart.
        for (int tenths = 0; !answered && tenths < 100; ++tenths)
            std::this_thread::sleep_for(100ms);
        heldUntilAnswered = answered.load();
        link.send("\r\n.\r\n");
        while (const auto command = link.readLine())
            link.send("+OK\r\n");
    });
    settings().pop3Port = slow.port();
    settings().beepOnSpeaker = false;
    desktop.interruptWhen([&] { return text::contains(screenText(), "Carta 1\n*"); }, 'x');
    // 9 of 90 bytes make the 10 %. The assignment frees the peer as soon as the progress is heard.
    desktop.interruptWhen([&] { return answered = text::contains(desktop.heard(), " 1/1|10 % de 90"); }, ' ');
    EXPECT_EQ(receiveAutomatically(), 1);
    slow.waitUntilIdle();
    EXPECT_TRUE(heldUntilAnswered);
    EXPECT_EQ(takeReceived(), Letters{"From: x\r\n\r\n"});
}

TEST_F(Receive, StarsCountBlocksClicksAreSharedAndKeysTellProgressOrStop) {
    settings().beepOnSpeaker = false;
    // Forty full blocks and 100 bytes of another make 41 stars, as a block counts once begun.
    server.letters() = {letterOfSize(40 * transferBlockSize + 100)};
    EXPECT_EQ(receiveAutomatically(), 1);
    EXPECT_THAT(screenText(), HasSubstr("Carta 1\n" + std::string(41, '*') + "\n"));
    EXPECT_LT(desktop.played.size(), 41);

    server.letters() = takeReceived();
    // Pressed at the fourth star: 640K is forty blocks of 16K, so four are 64K, and the 100 bytes
    // over keep the share just under 10 %, told as 9. The stars then go on in the next row, where
    // two of them bring the Esc.
    desktop.interruptWhen([&] { return text::contains(row(6), "****") && console().getCursorRow() == 6; }, 'x');
    desktop.interruptWhen([&] { return text::contains(row(7), "**"); }, Key::Esc);
    EXPECT_EQ(receiveAutomatically(), 0);
    EXPECT_EQ(row(6), " 1/1 com 9 % de 640K");
    EXPECT_EQ(server.letters().size(), 1);
    EXPECT_THAT(takeReceived(), IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(home.files().nativePath(inbox)));
}

} // namespace
} // namespace quelmar::mail
