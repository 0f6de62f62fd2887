/*
 * Drives the main menu and the whole mail program through a fake desktop and checks what the user
 * hears. Each test first prepares settings and files in a private home, then queues keys and
 * callbacks, and only then starts the program, which consumes that script in order. A callback
 * queued between two keys runs at that point of the dialogue, so it can look at the screen or
 * change the surroundings midway. The record of heard text grows across runs until takeHeard
 * empties it.
 */
#include "mail/main_menu/main_menu.h"
#include "mail/main_menu/main_program.h"
#include "platform/path.h"
#include "tests/support/client_fixture.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class MainMenuTest : public test::ClientFixture {
protected:
    // The program leaves by throwing ProgramEnd, so a run that returns normally or throws
    // something else fails the test.
    void runProgram() { EXPECT_THROW(runMainProgram(client()), runtime::ProgramEnd); }

    void addLetters(std::string_view folder, std::initializer_list<std::string_view> names) {
        for (const auto name : names)
            home.write(platform::joinPath(folder, name), "Subject: x\r\n");
    }
};

TEST_F(MainMenuTest, GreetsAnnouncesWaitingLettersAndAsksBeforeLeaving) {
    set("CONFIGURACAO", "casa");
    set("AVISACONFIGURACAO", "nao");
    addLetters(outbox, {"1.CPR", "2.cpr"});
    // The 7 is no option; the first Esc asks for confirmation, x merely repeats that question and
    // n goes back to the menu. The second Esc with s confirms, which brings up the offer to send.
    desktop.type('7', Key::Esc, "xn", Key::Esc, 's');
    desktop.then([&] { EXPECT_THAT(desktop.shownText(), HasSubstr("\ns\nExistem 2 cartas")); });
    // Esc at the offer to send declines it, and the program still ends in good order.
    desktop.type(Key::Esc);
    runProgram();
    EXPECT_EQ(desktop.heard(), "QUELMAR|casa|Existem |2|cartas preparadas para transmitir|Qual sua opção? |"
                               "Opção inválida, aperte F1 para ajuda|Qual sua opção? |"
                               "Confirma saída do Quelmar?|Confirma saída do Quelmar?|Desistiu...|Qual sua opção? |"
                               "Confirma saída do Quelmar?|Existem |2|cartas preparadas para transmitir|"
                               "Deseja transmitir agora?|Fim do Correio"_l1);
    EXPECT_EQ(desktop.caption, "QUELMAR casa");
    // Declining must leave both letters waiting.
    EXPECT_EQ(home.list(outbox).size(), 2);
}

TEST_F(MainMenuTest, KeepsPasswordsAtAnOrderlyEndOnlyAndSaysWhenItCannot) {
    set("ARMAZENASENHA", "SIM");
    // The password is set by a callback, once the program is already running, and is then read
    // back from storage after the end, so the result shows what that run stored.
    const auto runWithPassword = [&](auto... keys) {
        desktop.then([&] { client().settings.pop3Password = "segredo"; });
        desktop.type(keys...);
        runProgram();
        const auto& storage = client().storage;
        return loadStoredPassword(storage, currentSettingsSlot, MailService::Pop3,
                                  savedPasswordUse(storage, currentSettingsSlot, MailService::Pop3));
    };
    EXPECT_EQ(runWithPassword(Key::CtrlX), "");
    EXPECT_EQ(runWithPassword(Key::Esc, 's'), "segredo");
    // Emptying the record here keeps the last check from seeing anything but the third run.
    EXPECT_THAT(desktop.takeHeard(), Not(says(Message::QZCHVNAO)));
    secrets.isAvailable = false;
    runWithPassword(Key::Esc, 's');
    EXPECT_THAT(desktop.heard(), says(Message::QZCHVNAO));
}

TEST_F(MainMenuTest, TheArrowMenuLeadsToTheTotals) {
    addLetters(inbox, {"1.QEL", "2M.qel", "3M.qel", "4M.QEL"});
    // The last Esc leaves the menu: runMainMenu returns on it without the confirmation that
    // runMainProgram asks for.
    desktop.type(Key::Down, Key::End, Key::Up, Key::Enter, Key::Esc);
    runMainMenu(client());
    EXPECT_THAT(desktop.heard(),
                HasSubstr(std::string("Nenhuma carta preparada|Uma carta não lida|3|lidas|4|Recebidas|Nenhuma"_l1)));
}

TEST_F(MainMenuTest, CountsAndOffersToSendOnlyTheLettersOfTheConfigurationInForce) {
    set("CONFIGURACAO", "casa");
    // The part before the underscore ties a letter to a configuration, so with casa in force one
    // of these three counts.
    addLetters(outbox,
               {"trabalho_20270105H041357E0.CPR", "trabalho_20270105H041357E1.CPR", "casa_20270105H041357E2.CPR"});
    desktop.type('q', Key::Esc, 's', 'n');
    runProgram();
    const auto heard = desktop.takeHeard();
    EXPECT_THAT(heard, HasSubstr("Uma carta preparada|Nenhuma carta não lida"_l1));
    EXPECT_THAT(heard, HasSubstr("Confirma saída do Quelmar?|Existe uma carta preparada para transmitir|"
                                 "Deseja transmitir agora?"_l1));

    // With only another configuration's letters, there is nothing to offer, and so no question that comes back.
    ASSERT_TRUE(home.files().remove(platform::joinPath(outbox, "casa_20270105H041357E2.CPR")));
    // No n follows, because no offer to send should wait for an answer.
    desktop.type(Key::Esc, 's');
    runProgram();
    EXPECT_THAT(desktop.heard(), Not(HasSubstr("transmitir agora")));
}

TEST_F(MainMenuTest, TheKeyThatCutsTheHelpShortOnlySilencesIt) {
    desktop.type(Key::F1);
    // Esc arrives while the help is speaking and is used up there. Had it reached the menu too,
    // the menu would have closed before Enter could bring the second prompt.
    desktop.interruptOnHearing("Enviar carta", Key::Esc);
    desktop.type(Key::Enter, Key::Esc);
    runMainMenu(client());
    EXPECT_THAT(desktop.heard(), Not(HasSubstr("Transmitir")));
    EXPECT_THAT(desktop.heard(), ::testing::EndsWith("Enviar carta|<beep>|Qual sua opção? |Qual sua opção? "_l1));
}

TEST_F(MainMenuTest, TheSpamKillerGetsFourArgumentsWhateverTheyHold) {
    // A blank, a quote, a semicolon and a dollar sign would be split or interpreted by a shell;
    // the password must arrive as one unchanged argument.
    client().settings.pop3Password = "a b\"; $x";
    // The first Ctrl+S comes before the executable exists and must start nothing, which is why one
    // command is expected in the end.
    desktop.type(Key::CtrlS);
    desktop.then([&] { home.write(R"(c:\zelvin\ventrim.exe)", ""); });
    desktop.type(Key::CtrlS, Key::Esc);
    runMainMenu(client());
    EXPECT_THAT(desktop.started, ElementsAre(ElementsAre(home.folders().driveC + "/zelvin/ventrim.exe", "localhost",
                                                         "ana", "S", "a b\"; $x")));
}

TEST_F(MainMenuTest, ASpamKillerLeftRunningThatFailsIsHeardWhenItEnds) {
    using namespace std::chrono_literals;
    home.write(R"(c:\zelvin\ventrim.exe)", "");
    // Empty until the program starts; the callbacks below share it by reference to decide whether
    // the program still runs.
    std::optional<std::chrono::milliseconds> endsAt;
    desktop.onStart = [&](const test::FakeDesktop::Command&) {
        endsAt = desktop.elapsed() + 10s;
        return Result<>{};
    };
    desktop.isProgramRunning = [&] { return endsAt && desktop.elapsed() < *endsAt; };
    desktop.programEnd = platform::ProcessEnd::Failed;
    desktop.type(Key::CtrlS);
    // The x comes once more than 1 of the program's 10 seconds has passed, so the wait is broken
    // off while it still runs.
    desktop.interruptWhen([&] { return endsAt && desktop.elapsed() > *endsAt - 9s; }, 'x');
    desktop.type(Key::Esc); // The user is back at the menu, and waits there.
    runMainMenu(client());
    EXPECT_THAT(desktop.heard(), says(Message::QZPRGERR));
}

} // namespace
} // namespace quelmar::mail
