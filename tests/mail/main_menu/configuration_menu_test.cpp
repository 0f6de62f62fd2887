/*
 * Runs the configuration menu with queued keys and checks the settings held by the client, those
 * stored on disk and the messages heard. Visits within a test build on one another, since accounts
 * saved by one are recovered or removed by the next. One test goes on to receive and send against
 * fake servers, to see which password is really used after an account has changed.
 */
#include "mail/mime/base64.h"
#include "mail/receive/receive_letters.h"
#include "mail/send/send_letters.h"
#include "mail/settings/configuration_menu.h"
#include "platform/path.h"
#include "tests/support/client_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/servers/fake_servers.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

class ConfigurationMenuTest : public test::ClientFixture {
protected:
    /// What is heard of one visit to the menu.
    template <typename... Keys>
    std::string visit(const Keys&... keys) {
        desktop.type(keys...);
        // The keys must be in the queue before the menu runs. The messages are taken away
        // afterwards, so each visit returns only its own.
        runConfigurationMenu(client());
        return desktop.takeHeard();
    }
};

TEST_F(ConfigurationMenuTest, MakesSavesRecoversAndRemovesAccounts) {
    EXPECT_THAT(visit(Key::F1, "gcasa\r"), says(Message::QZAJCO04));
    // Set beforehand so that the check below can tell that making a new account resets it;
    // otherwise a false value would prove nothing.
    client().subjectThreadMode = true;
    visit(Key::Down, Key::Enter, Key::Down, Key::Enter, "Bia\rbia@gmail.com\r");
    EXPECT_EQ(client().settings.pop3Server, "pop.gmail.com");
    EXPECT_FALSE(client().subjectThreadMode);
    EXPECT_EQ(setting("CONTAUSUARIO"), "bia@gmail.com");

    // One name, the one that it was saved under, whether it is chosen or typed in another case.
    visit('r', Key::Down, Key::Enter);
    EXPECT_EQ(client().settings.senderAddress, "ana@exemplo.br");
    EXPECT_EQ(desktop.caption, "QUELMAR casa");
    visit("rCASA\r");
    EXPECT_EQ(std::tie(client().settings.configurationName, desktop.caption), std::tuple("casa", "QUELMAR casa"));
    EXPECT_EQ(setting("CONFIGURACAO"), "casa");

    // A plain Enter at the question does not remove the account, and the name is shown as it was
    // saved, not as typed. Only the s in the next visit removes it.
    EXPECT_THAT(visit("aCasa\r", Key::Enter), AllOf(HasSubstr("da configuração |casa|"_l1), says(Message::QZDESIST)));
    EXPECT_THAT(visit("acasa\rs"), says(Message::QZOKRM));
    EXPECT_THAT(visit("rcasa\r"), says(Message::QZCNFNAO));
    const auto removingNone = visit("acasa\r");
    EXPECT_THAT(removingNone, AllOf(says(Message::QZCNFNAO), Not(says(Message::QZCNFRMS)), Not(says(Message::QZOKRM))));
}

TEST_F(ConfigurationMenuTest, TheFormWithoutANamedConfigurationMakesNoneOfItsOwn) {
    // Opening the form and leaving it at once must not write the file, or the next visit would
    // find a configuration to recover.
    visit('c', Key::Esc);
    EXPECT_FALSE(home.files().exists(home.settingsPath("QUELMAR.INI")));
    EXPECT_THAT(visit('r', Key::Down), says(Message::QZCNFNAO));
}

TEST_F(ConfigurationMenuTest, AProviderIsKeptByItsInitialAndNoneChosenIsSaid) {
    EXPECT_THAT(visit('n', Key::Up, Key::Enter), says(Message::QZNENCOR));
    EXPECT_THAT(visit('n', Key::Esc), says(Message::QZDESIST));
    EXPECT_EQ(setting("CONFIGURACAO"), "");
    // The initial moves to the provider in the list, and its server names then come with the
    // choice: the user types only a name and an address.
    visit('n', 'b', Key::Enter, "Bia\rbia@bol.com.br\r");
    EXPECT_EQ(setting("CONTAUSUARIO"), "bia@bol.com.br");
    EXPECT_EQ(setting("SERVIDORPOP3"), "pop3.bol.com.br");
}

TEST_F(ConfigurationMenuTest, SaysSoWhenThereIsNothingToChooseFrom) {
    set("ARQPROVEDOR", R"(c:\sumiu.ini)");
    EXPECT_THAT(visit('r', Key::Down), says(Message::QZCNFNAO));
    EXPECT_THAT(visit('n'), says(Message::QZERRLEI));
    EXPECT_EQ(setting("CONFIGURACAO"), "");
}

TEST_F(ConfigurationMenuTest, TheFormStoresWhatWasEditedAndOffersToMakeFolders) {
    set("DIRRECEBE", R"(c:\novo\dois\recebidas)");
    // An ordinary file stands where a parent folder is needed, so the folder for sending cannot be
    // made. The one for receiving lacks several levels, and all of them have to be created.
    home.write(R"(c:\arquivo)", "");
    set("DIRENVIA", R"(c:\arquivo\enviadas)");
    const auto heard = visit("cpop.outro.br\r0\rn\r", Key::Esc, Key::Enter, 's');
    EXPECT_EQ(setting("SERVIDORPOP3"), "pop.outro.br");
    // The 0 typed as the port is not stored; the earlier value stays.
    EXPECT_EQ(setting("PORTAPOP3"), "110");
    EXPECT_TRUE(home.files().isDirectoryAccessible(R"(c:\novo\dois\recebidas)"));
    EXPECT_THAT(heard, Not(says(Message::QZDRNCRI)));
    EXPECT_THAT(heard, says(Message::QZDENCRI));
}

TEST_F(ConfigurationMenuTest, AnAccountMovedInTheFormIsAskedItsOwnPasswordOnEitherServer) {
    test::FakePop3Server pop3;
    test::FakeSmtpServer smtp;
    set("PORTAPOP3", std::to_string(pop3.port()));
    set("PORTASMTP", std::to_string(smtp.port()));
    set("USASSL", "NAO");
    set("SMTPCOMSENHA", "SIM");
    set("ARMAZENASENHA", "SIM");
    // Without a letter waiting in the outbox there would be nothing to send, and so no login to
    // the SMTP server to check.
    home.write(platform::joinPath(outbox, "a.CPR"), "MAIL FROM:<ana@x>\r\nRCPT TO:<bia@x>\r\nDATA\r\nOi\r\n.\r\n");
    auto& settings = client().settings;
    settings.pop3Password = settings.smtpPassword = "velha"; // typed for ana at localhost, and kept
    // If the old password were not really stored, the check that the form forgets it would pass
    // without showing anything.
    ASSERT_TRUE(keepPasswords(client().storage, settings));

    // The servers' names and the account change: the ports stay.
    visit('c', "127.0.0.1\r\r\r127.0.0.1\r\r\r\r\r\r\rbia", Key::Esc);
    EXPECT_EQ(std::tie(settings.pop3Server, settings.smtpServer, settings.accountName),
              std::tuple("127.0.0.1", "127.0.0.1", "bia"));
    // A stored password belongs to an account at a server. Both have changed, so neither password
    // may be offered to the new ones.
    EXPECT_THAT(secrets.secrets, ::testing::IsEmpty());

    // Each server asks for itself, so the password is typed once before receiving and again before
    // sending.
    desktop.type(test::testPassword, Key::Enter);
    receiveLetters(client(), ReceiveMode::Asking);
    desktop.type(test::testPassword, Key::Enter);
    sendLetters(client());
    EXPECT_EQ(pop3.takeHeard(), "USER bia|PASS segredo42|STAT|QUIT");
    const auto sent = smtp.takeHeard();
    EXPECT_THAT(sent,
                ::testing::HasSubstr("AUTH LOGIN|" + encodeBase64("bia") + "|" + encodeBase64(test::testPassword)));
    // AUTH LOGIN carries the password in base64, so the old one has to be looked for in that form.
    EXPECT_THAT(sent, Not(::testing::HasSubstr(encodeBase64("velha"))));
    EXPECT_THAT(desktop.takeHeard(), Not(says(Message::QZSRVNGO)));
    EXPECT_EQ(smtp.letters().size(), 1);
}

TEST_F(ConfigurationMenuTest, DoesNotSayOkWhenNothingCouldBeWritten) {
    // Called before the disk fills, so that whatever the client needs to set up is done and only
    // the saving can fail.
    client();
    const test::FullDisk fullDisk;
    EXPECT_THAT(visit("gcasa\r"), ::testing::AllOf(says(Message::QZERRDSK), Not(says(Message::QZOK))));
}

} // namespace
} // namespace quelmar::mail
