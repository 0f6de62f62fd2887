/*
 * Runs the program against two local mail servers and checks that configurations sharing their
 * letter folders keep their letters apart. The fixture writes the stored configurations to one
 * settings file and the one in force to another. The tests then place letters whose file names
 * carry a configuration, press keys, and judge by the screen, by the files left in the folder and
 * by what each server heard.
 */
#include "mail/mime/base64.h"
#include "platform/path.h"
#include "tests/e2e/real_desktop.h"
#include "tests/support/servers/fake_servers.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";

/// Ana's two accounts, casa and trab, each with an SMTP server of its own that logs what it is sent, kept as the
/// configurations CASA and TRAB. They share the letter folders, and casa's is in force. Their passwords are kept in
/// the form of earlier installations, which needs no keyring.
class ConfigurationsSharingFolders : public RealDesktop {
protected:
    struct Account {
        std::string name;
        std::string password;
        FakeSmtpServer smtp{};

        std::string address() const { return text::concat("ana.", name, "@exemplo.br"); }
        // The port comes from the running server, so the text can't be a constant. It serves both
        // as a stored section and, split into lines again, as the settings in force.
        std::string settings() const {
            return text::concat("SERVIDORSMTP=127.0.0.1\nPORTASMTP=", std::to_string(smtp.port()),
                                "\nSMTPCOMSENHA=SIM\nUSASSL=NAO\nSERVIDORPOP3=127.0.0.1\nCONTAUSUARIO=", name,
                                "\nNOMEUSUARIO=Ana\nENDERUSUARIO=", address(), "\nDIRRECEBE=", inbox,
                                "\nDIRENVIA=", outbox, "\n");
        }
    };

    ConfigurationsSharingFolders() {
        for (auto* account : {&casa, &trab})
            account->smtp.acceptPassword(account->password);
        // CASA2 has the very settings of CASA, so nothing but the name on a letter tells the two
        // apart. TRAB has its password here because a test changes to it; casa's goes with the
        // settings in force.
        home.write(home.settingsPath("QUELMAR.INI"),
                   text::concat("[CASA]\n", casa.settings(), "[CASA2]\n", casa.settings(), "[TRAB]\n", trab.settings(),
                                "SCCVSMTP=", mail::encodeBase64(trab.password), "\n"));
        const auto inForce = casa.settings();
        for (const auto line : text::splitLines(inForce))
            if (const auto equals = line.find('='); equals != std::string_view::npos)
                set("QUELMAR", line.substr(0, equals), line.substr(equals + 1));
        set("QUELMAR", "CONFIGURACAO", "CASA");
        set("QUELMAR", "SCCVSMTP", mail::encodeBase64(casa.password));
        for (const auto folder : {inbox, outbox})
            EXPECT_TRUE(home.files().makeFolders(folder));
    }

    /// A letter as the program prepares it in the configuration, under a name made as it makes them.
    void prepare(const Account& account, std::string_view configuration, int number) {
        home.write(platform::joinPath(outbox, letterName(configuration, number, ".CPR")),
                   text::concat("MAIL FROM:<", account.address(),
                                ">\r\nRCPT TO:<bia@exemplo.br>\r\nDATA\r\nFrom: Ana <", account.address(),
                                ">\r\nSubject: carta ", std::to_string(number), "\r\n\r\noi\r\n.\r\n"));
    }

    static std::string letterName(std::string_view configuration, int number, std::string_view extension) {
        // Number 2 gives a name that ends in 12E2 before the extension. Adding 10 keeps two digits
        // there for numbers up to 89.
        return text::concat(configuration, "_20270105H0413", std::to_string(10 + number), "E", std::to_string(number),
                            extension);
    }

    // The letters still waiting to be sent, in the order in which the folder is listed.
    std::vector<std::string> preparedLetters() {
        auto names = home.list(outbox);
        std::erase_if(names, [](const auto& name) { return !name.ends_with(".CPR"); });
        return names;
    }

    Account casa{"casa", "casa123"};
    Account trab{"trab", "trab456"};
};

TEST_F(ConfigurationsSharingFolders, EachListsOnlyItsOwnLettersThoughAnotherNameBeginsWithItsOwn) {
    // One received letter for each configuration, all in the same folder, so a list that went by
    // the folder alone would show three.
    for (const auto& [configuration, subject] : {std::pair("CASA", "Aluguel"), {"CASA2", "Festa"}, {"TRAB", "Prazo"}})
        home.write(platform::joinPath(inbox, letterName(configuration, 1, ".QEL")),
                   text::concat("From: Bia <bia@exemplo.br>\r\nSubject: ", subject, "\r\n\r\noi\r\n"));
    prepare(casa, "CASA", 2);
    prepare(casa, "CASA2", 3);
    start();
    answer("Qual sua opção?", "ctrl+f");
    // Waiting for the letter that belongs here comes first: on a screen not yet drawn, the absence
    // of the others would prove nothing.
    see("Aluguel");
    EXPECT_THAT(screen(),
                AllOf(HasSubstr("Folheamento de cartas recebidas"), Not(HasSubstr("Festa")), Not(HasSubstr("Prazo"))));
    press("h");
    see("Qual o tipo de folheamento");
    press("ctrl+p");
    see("carta 2");
    // Letter 3 is CASA2's, though its file name begins with CASA as well.
    EXPECT_THAT(screen(), Not(HasSubstr("carta 3")));
    press("Escape");
    see("Qual sua opção?");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(ConfigurationsSharingFolders, TSendsEachLetterThroughTheAccountOfTheConfigurationThatItWasWrittenIn) {
    // Three letters for the configuration not in force and one for the other, so the counts can't
    // be confused.
    for (const int number : {1, 2, 3})
        prepare(trab, "TRAB", number);
    prepare(casa, "CASA", 4);
    start();
    answer("Qual sua opção?", "t");
    see("Contactando servidor para enviar uma carta");
    // The logs and the folder are looked at after the program says that it has finished sending.
    see("Fim de envio");
    EXPECT_THAT(casa.smtp.takeHeard(), AllOf(HasSubstr("AUTH LOGIN|" + mail::encodeBase64("casa")),
                                             HasSubstr("MAIL FROM:<ana.casa@"), Not(HasSubstr("ana.trab@"))));
    EXPECT_EQ(casa.smtp.letters().size(), 1);
    // The letters of TRAB must still be waiting, neither sent through casa's account nor lost.
    EXPECT_EQ(preparedLetters(), (std::vector{letterName("TRAB", 1, ".CPR"), letterName("TRAB", 2, ".CPR"),
                                              letterName("TRAB", 3, ".CPR")}));

    // In TRAB, the letters that waited for it go through its own account.
    press("c");
    answer("Qual sua opção?", "r");
    see("Informe o nome da configuração");
    enter("trab");
    // The caption shows that the change is complete; a "t" pressed sooner might still act for
    // CASA.
    EXPECT_TRUE(eventually([&] { return caption() == "QUELMAR TRAB"; }));
    press("t");
    see("Contactando servidor para enviar 3 Cartas");
    EXPECT_TRUE(eventually([&] { return preparedLetters().empty(); }));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
    const auto heard = trab.smtp.takeHeard();
    // The log parts its lines with "|". With real line ends, whole lines can be compared, and the
    // sender's line must come three times, once for each letter.
    const auto commands = text::replaceAll(heard, "|", "\n");
    EXPECT_THAT(heard,
                AllOf(HasSubstr("AUTH LOGIN|" + mail::encodeBase64("trab") + "|" + mail::encodeBase64(trab.password)),
                      Not(HasSubstr("ana.casa@")), Not(HasSubstr(mail::encodeBase64(casa.password)))));
    EXPECT_EQ(std::ranges::count(text::splitLines(commands), "MAIL FROM:<ana.trab@exemplo.br>"), 3);
    // Still the one letter from before: nothing more went through casa's server after the change.
    EXPECT_EQ(casa.smtp.letters().size(), 1);
}

} // namespace
} // namespace quelmar::test
