/*
 * Runs the real program against local mail servers and follows where a password goes: whether it
 * is asked for, what the servers hear, and what is left in files. One fixture has a single account
 * on a real Dovecot server; the other has two accounts on fake servers that share one private
 * keyring. Their helpers each play a whole exchange from the main menu and return whether the
 * password was asked for, so a test reads as a series of expected prompts. A test starts the
 * program several times over the same home, and the keyring and servers outlive those runs, so
 * what one run keeps meets the next. Settings edited by hand are changed between runs.
 */
#include "mail/mime/base64.h"
#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "tests/support/private_keyring.h"
#include "tests/support/servers/fake_servers.h"
#include "text/strings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quelmar::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Replaces the value of an entry that is already in the list and adds none, so the environment
// must hold a bus address beforehand. It has to be called before the program is started with that
// environment.
void useKeyring(std::vector<std::string>& environment, const PrivateKeyring& keyring) {
    std::ranges::replace_if(
        environment, [](const std::string& entry) { return entry.starts_with("DBUS_SESSION_BUS_ADDRESS="); },
        "DBUS_SESSION_BUS_ADDRESS=" + keyring.busAddress());
}

/// An account whose passwords the user chose to keep.
class RealPasswords : public RealAccount {
protected:
    RealPasswords() { set("ARMAZENASENHA", "SIM"); }

    // The qualified name is needed: inside the class, a plain useKeyring would find this member
    // and hide the function of the namespace.
    void useKeyring(const PrivateKeyring& keyring) { test::useKeyring(environment, keyring); }

    /// From the main menu back to it. Gives whether the password was asked for.
    bool receive() {
        // A new letter for every call, numbered from 1, so that there is always something to fetch
        // and the inbox count tells how many exchanges succeeded.
        dovecot.deliver(makeLetter(++lettersSent_, 500));
        press("Return r");
        answer("Limpo a conta?", "n");
        const auto isShown = [&](std::string_view question) { return text::contains(screen(), question); };
        // Either the password is asked for or the program goes straight on to the next question.
        // Waiting for both lets the kept case pass without a timeout, and the line below then
        // finds out which one came.
        EXPECT_TRUE(eventually([&] { return isShown("Informe sua senha") || isShown("Quer selecionar"); }));
        const bool asked = isShown("Informe sua senha");
        if (asked) {
            type(testPassword);
            press("Return");
        }
        answer("Quer selecionar", "Return");
        // The menu's question is matched together with the line before it, so an older menu still
        // on the screen does not count.
        see("Ok, peguei a correspondência\nQual sua opção?");
        return asked;
    }

    void leave() {
        answer("Qual sua opção?", "Escape");
        answer("Confirma saída", "s");
        EXPECT_EQ(waitForEnd(), 0);
    }

    /// Neither as it is nor in base64, in any file of the home.
    bool isInSomeFile(std::string_view password) const {
        // The settings can hold a password in base64, as the SCCVPOP3 and SCCVSMTP entries in the
        // tests below do, so a search for the plain text alone would miss it.
        const auto encoded = mail::encodeBase64(password);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.root()))
            if (entry.is_regular_file()) {
                // Binary mode and the stream buffer iterators take the bytes as they are, line
                // ends and zero bytes included.
                std::ifstream file(entry.path(), std::ios::binary);
                const std::string bytes(std::istreambuf_iterator<char>(file), {});
                if (text::contains(bytes, password) || text::contains(bytes, encoded))
                    return true;
            }
        return false;
    }

private:
    int lettersSent_ = 0;
};

TEST_F(RealPasswords, AreKeptInTheKeyringForTheNextRunAndInNoFile) {
    // Lives until the end of the test, so both runs of the program talk to the same keyring.
    const PrivateKeyring keyring;
    useKeyring(keyring);
    startAtMainMenu();
    EXPECT_TRUE(receive());
    leave();
    EXPECT_FALSE(isInSomeFile(testPassword));

    startAtMainMenu();
    // A new process that asks nothing can have the password only from what the first run kept.
    EXPECT_FALSE(receive());
    leave();
    // One letter for each receive(), so the run without a prompt did log in and fetch.
    EXPECT_EQ(home.list(inbox).size(), 2);
}

TEST_F(RealPasswords, WithoutAKeyringAreAskedOnceARunAndKeptNowhere) {
    startAtMainMenu();
    EXPECT_TRUE(receive());
    // Within one run the password is remembered, so the second exchange asks nothing; the new run
    // below has to ask again.
    EXPECT_FALSE(receive());
    leave();
    EXPECT_FALSE(isInSomeFile(testPassword));

    startAtMainMenu();
    EXPECT_TRUE(receive());
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

/// The password, as it is sent to a POP3 server or to an SMTP server.
::testing::Matcher<const std::string&> sends(std::string_view password) {
    // POP3 gets the password in plain text, as in "PASS segredo123", and SMTP gets it in base64.
    // Under Not, this demands that neither form was heard.
    return ::testing::AnyOf(HasSubstr(text::concat("PASS ", password)), HasSubstr(mail::encodeBase64(password)));
}

/// Two accounts, each on servers of its own that log what they are sent, and passwords kept in a private keyring. The
/// settings begin on Ana's.
class TwoAccounts : public RealDesktop {
protected:
    // An aggregate, so a name and a password are enough to make one; the default initialisers
    // start the two servers in place.
    struct Account {
        std::string name;
        std::string password;
        FakePop3Server pop3{};
        FakeSmtpServer smtp{};

        /// Every command that its servers heard.
        std::string heard() { return pop3.takeHeard() + "|" + smtp.takeHeard(); }
    };

    // The keyring and both accounts are members, so they are constructed before this body runs and
    // their bus address and ports can be used here. Each server is told its own account's
    // password, so one sent to the wrong account is refused as well as logged.
    TwoAccounts() {
        test::useKeyring(environment, keyring);
        for (auto* account : {&ana, &bia}) {
            account->pop3.acceptPassword(account->password);
            account->smtp.acceptPassword(account->password);
        }
        set("QUELMAR", "SERVIDORPOP3", "127.0.0.1");
        set("QUELMAR", "SERVIDORSMTP", "127.0.0.1");
        set("QUELMAR", "USASSL", "NAO");
        set("QUELMAR", "SMTPCOMSENHA", "SIM");
        set("QUELMAR", "NOMEUSUARIO", "Ana Lima");
        set("QUELMAR", "ENDERUSUARIO", "ana@exemplo.br");
        set("QUELMAR", "ARMAZENASENHA", "SIM");
        useServersOf(ana);
    }

    // Writes the settings and does not touch a running program, so it belongs between runs;
    // moveTo() makes the same change from inside. Both accounts use the same host, and differ only
    // in ports and account name.
    void useServersOf(const Account& account) {
        set("QUELMAR", "PORTAPOP3", std::to_string(account.pop3.port()));
        set("QUELMAR", "PORTASMTP", std::to_string(account.smtp.port()));
        set("QUELMAR", "CONTAUSUARIO", account.name);
    }

    /// From the main menu back to it, typing the password of `account` if it is asked. Gives whether it was.
    bool receive(Account& account) {
        account.pop3.letters().push_back("Subject: oi\r\n\r\noi\r\n");
        press("r");
        answer("Limpo a conta?", "n");
        const bool asked = answerPassword(account, "Quer selecionar");
        answer("Quer selecionar", "Return");
        see("Ok, peguei a correspondência\nQual sua opção?");
        return asked;
    }

    /// Leaves, and sends a letter on the way out. Gives whether the password was asked.
    bool leaveSending(Account& account) {
        // Counted beforehand, because the server keeps the letters of earlier runs and only an
        // increase proves a new delivery.
        const auto delivered = account.smtp.letters().size();
        // With a letter waiting, the way out includes the question whether to transmit now.
        prepareLetter();
        answer("Qual sua opção?", "Escape");
        answer("Confirma saída", "s");
        answer("Deseja transmitir agora?", "s");
        // No further question follows the sending, so the other outcome to wait for is the end of
        // the program.
        const bool asked = answerPassword(account, "");
        EXPECT_EQ(waitForEnd(), 0);
        EXPECT_GT(account.smtp.letters().size(), delivered);
        return asked;
    }

    /// Waits for the main menu's question below the text.
    void backAtTheMenuAfter(std::string_view text) {
        // This comes first because the search below relies on the text being on the screen: rfind
        // would otherwise give npos, and substr would throw.
        see(text);
        EXPECT_TRUE(eventually([&] {
            const auto shown = screen();
            // An earlier menu question may still stand higher up, so only what follows the last
            // occurrence of the text is searched.
            return text::contains(std::string_view(shown).substr(shown.rfind(text)), "Qual sua opção?");
        }));
    }

    /// One letter waits to be sent.
    void prepareLetter() {
        // The count gives each letter a name of its own (1.CPR, 2.CPR), so one that is still
        // waiting is not overwritten. The file holds the SMTP commands, then the letter, then the
        // line with a single dot that ends it.
        home.write(platform::joinPath(R"(c:\zelvin\enviadas)", std::to_string(++lettersSent_) + ".CPR"),
                   "MAIL FROM:<a@exemplo.br>\r\nRCPT TO:<c@exemplo.br>\r\nDATA\r\nSubject: oi\r\n\r\noi\r\n.\r\n");
    }

    /// Saves or recovers the configuration CASA: "g" or "r" in the configuration menu.
    void configuration(std::string_view key) {
        press("c");
        answer("Qual sua opção?", key);
        see("Informe o nome da configuração");
        enter("CASA");
        see("Qual sua opção?");
    }

    /// In the settings form, from the main menu back to it.
    void moveTo(const Account& account) {
        answer("Qual sua opção?", "o");
        see("Conta no servidor");
        // ctrl+y comes before the typing so that the new value replaces the field's old one
        // instead of joining it, and Return moves on to the next field.
        const auto fill = [&](std::string_view value) {
            press("ctrl+y");
            type(value);
            press("Return");
        };
        // The fields are reached by counting: one Return to the POP3 port, two more to the SMTP
        // port, five more to the account name. A field added to or removed from the form changes
        // these counts.
        press("Return");
        fill(std::to_string(account.pop3.port()));
        press("Return Return");
        fill(std::to_string(account.smtp.port()));
        press("Return Return Return Return Return");
        fill(account.name);
        // Confirms that the counting ended on the right field. The line end matters: it rules out
        // a name with remains of the old value after it.
        see(text::concat("Conta no servidor ", account.name, "\n"));
        press("Escape");
        see("Fim da configuração");
    }

    PrivateKeyring keyring;
    Account ana{"ana", "segredo123"};
    Account bia{"bia", "outra456"};

private:
    /// Waits for the question or, without one, for the end of the program.
    bool answerPassword(const Account& account, std::string_view orElse) {
        bool asked = false;
        EXPECT_TRUE(eventually([&] {
            // Without a text to wait for, the end of the program settles it. `asked` is still
            // false then, as a prompt seen earlier would have ended the wait.
            if (orElse.empty() && !isRunning())
                return true;
            const auto shown = screen();
            asked = text::contains(shown, "Informe sua senha");
            // The check for an empty `orElse` is needed because every screen contains the empty
            // text, which would end the wait at once.
            return asked || (!orElse.empty() && text::contains(shown, orElse));
        }));
        if (asked) {
            type(account.password);
            press("Return");
        }
        return asked;
    }

    int lettersSent_ = 0;
};

TEST_F(TwoAccounts, APasswordKeptForOneAccountIsNotSentToAnotherNamedByAHandEdit) {
    start();
    EXPECT_TRUE(receive(ana));
    // Asked again although receive() has just asked: the passwords for receiving and for sending
    // are separate.
    EXPECT_TRUE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), AllOf(HasSubstr("USER ana|PASS segredo123"), HasSubstr(mail::encodeBase64("segredo123"))));

    useServersOf(bia); // with an editor, between runs
    start();
    // The keyring holds Ana's password by now, and ARMAZENASENHA still says SIM. The prompt shows
    // that the kept password was not taken for Bia's account.
    EXPECT_TRUE(receive(bia));
    EXPECT_TRUE(leaveSending(bia));
    EXPECT_THAT(bia.heard(), AllOf(HasSubstr("USER bia|PASS outra456"), HasSubstr(mail::encodeBase64("outra456")),
                                   Not(sends(ana.password))));

    useServersOf(ana); // and back, where the slot now holds Bia's
    start();
    EXPECT_TRUE(receive(ana));
    EXPECT_TRUE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), AllOf(HasSubstr("USER ana|PASS segredo123"), Not(sends(bia.password))));
}

TEST_F(TwoAccounts, APasswordTypedForOtherSettingsIsNotFiledInTheConfigurationThatTheyCameFrom) {
    start();
    EXPECT_TRUE(receive(ana));
    configuration("g");
    EXPECT_TRUE(leaveSending(ana));

    // The spam killer, which writes what it is given.
    const auto given = (home.root() / "given").string();
    // The script writes its arguments, each followed by "|", to a second file and then renames it,
    // so awaitFile() never meets a half-written one.
    makeProgram("Ventrim.exe", text::concat(R"(printf '%s|' "$@" > )", given, ".new && mv ", given, ".new ", given));
    set("ORBELO", "PGMORBELO", home.root().string());
    start();
    // The account changes inside the running program, so the settings that came from CASA now
    // describe Bia while the program still runs.
    moveTo(bia);
    EXPECT_TRUE(receive(bia));
    configuration("r"); // back on Ana's settings, which CASA kept with her password
    press("ctrl+s");
    // The fourth argument is the password. Bia's was typed last, so this shows that recovering
    // CASA brought back Ana's own.
    EXPECT_EQ(awaitFile(given), "127.0.0.1|ana|N|segredo123|");
    see("Qual sua opção?");
    EXPECT_FALSE(receive(ana));
    EXPECT_FALSE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), AllOf(HasSubstr("PASS segredo123"), Not(sends(bia.password))));

    start(); // What is kept for Ana is Ana's.
    EXPECT_FALSE(receive(ana));
    EXPECT_FALSE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), AllOf(HasSubstr("PASS segredo123"), Not(sends(bia.password))));
    EXPECT_THAT(bia.heard(), Not(sends(ana.password)));
}

TEST_F(TwoAccounts, APasswordThatTheServerRefusesIsForgottenInTheKeyringToo) {
    start();
    EXPECT_TRUE(receive(ana));
    EXPECT_TRUE(leaveSending(ana));

    // Changed on the provider's site.
    ana.pop3.acceptPassword("nova789");
    ana.smtp.acceptPassword("nova789");
    start();
    // Gives the "t" command below a letter to send, so that the SMTP server gets to refuse the
    // password too.
    prepareLetter();
    answer("Qual sua opção?", "r");
    answer("Limpo a conta?", "n");
    backAtTheMenuAfter("-ERR wrong password");
    press("t");
    backAtTheMenuAfter("535 wrong password");
    press("ctrl+x"); // which keeps nothing
    EXPECT_EQ(waitForEnd(), 0);
    // Both servers did hear the old password, so the refusals came from the kept one and not from
    // a missing one.
    EXPECT_THAT(ana.heard(), AllOf(HasSubstr("PASS segredo123"), HasSubstr(mail::encodeBase64("segredo123"))));

    ana.password = "nova789";
    start();
    // Both prompts return after a run that ended with ctrl+x, so the refused passwords were
    // dropped when they were refused, not on an orderly exit.
    EXPECT_TRUE(receive(ana));
    EXPECT_TRUE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), Not(sends("segredo123")));
}

TEST_F(TwoAccounts, AnOldFormPasswordIsSentOnlyToTheAccountOfTheSettingsThatItWasFirstReadWith) {
    // As earlier installations left them, and not to be moved to the keyring.
    set("QUELMAR", "ARMAZENASENHA", "NAO");
    set("QUELMAR", "SCCVPOP3", mail::encodeBase64(ana.password));
    set("QUELMAR", "SCCVSMTP", mail::encodeBase64(ana.password));
    start();
    // No prompt, since the entries in the settings serve. This first run is also what ties them to
    // Ana's account.
    EXPECT_FALSE(receive(ana));
    EXPECT_FALSE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), AllOf(HasSubstr("USER ana|PASS segredo123"), HasSubstr(mail::encodeBase64("segredo123"))));

    const auto given = (home.root() / "given").string();
    makeProgram("Ventrim.exe", text::concat(R"(printf '%s|' "$@" > )", given, ".new && mv ", given, ".new ", given));
    set("ORBELO", "PGMORBELO", home.root().string());
    useServersOf(bia); // with an editor, between runs
    start();
    press("ctrl+s");
    // The settings file still carries Ana's entries beside Bia's account name, so the other
    // program must be given Bia's name without Ana's password.
    EXPECT_THAT(awaitFile(given), AllOf(HasSubstr("|bia|"), Not(HasSubstr(ana.password))));
    see("Qual sua opção?");
    EXPECT_TRUE(receive(bia));
    EXPECT_TRUE(leaveSending(bia));
    EXPECT_THAT(bia.heard(), AllOf(HasSubstr("USER bia|PASS outra456"), Not(sends(ana.password))));

    useServersOf(ana); // and back
    start();
    EXPECT_FALSE(receive(ana));
    EXPECT_FALSE(leaveSending(ana));
    EXPECT_THAT(ana.heard(), HasSubstr("USER ana|PASS segredo123"));
    // Neither the runs for Ana nor the one for Bia may erase or alter the old entries, with
    // ARMAZENASENHA at NAO.
    EXPECT_THAT(home.read(home.settingsPath()), AllOf(HasSubstr("SCCVPOP3=" + mail::encodeBase64(ana.password)),
                                                      HasSubstr("SCCVSMTP=" + mail::encodeBase64(ana.password))));
}

TEST_F(TwoAccounts, AnOldFormPasswordOfAConfigurationIsNotSentToTheAccountOfASectionCopiedFromIt) {
    const auto configurations = home.settingsPath("QUELMAR.INI");
    // The password entry is Ana's whatever account is passed in; only the ports and the account
    // name follow the argument.
    const auto section = [&](std::string_view name, const Account& account) {
        return text::concat("[", name, "]\nSERVIDORSMTP=127.0.0.1\nSERVIDORPOP3=127.0.0.1\nUSASSL=NAO\n",
                            "SMTPCOMSENHA=SIM\nENDERUSUARIO=ana@exemplo.br\nARMAZENASENHA=NAO\n",
                            R"(DIRRECEBE=c:\zelvin\recebidas)", "\n", R"(DIRENVIA=c:\zelvin\enviadas)",
                            "\nPORTAPOP3=", std::to_string(account.pop3.port()),
                            "\nPORTASMTP=", std::to_string(account.smtp.port()), "\nCONTAUSUARIO=", account.name,
                            "\nSCCVPOP3=", mail::encodeBase64(ana.password), "\n");
    };
    home.write(configurations, section("CASA", ana));
    set("QUELMAR", "ARMAZENASENHA", "NAO");
    start();
    configuration("r");
    // The password written in the section is used for the account it belongs to, and this run lets
    // the program add its own notes to the file before the copy is made.
    EXPECT_FALSE(receive(ana));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);

    // Copied with an editor to another account, with whatever the program wrote beside it.
    auto copied = text::replaceAll(home.read(configurations), "[CASA]", "[TRAB]");
    // Each port is replaced together with its key, so the same digits elsewhere in the section
    // stay as they are.
    for (const auto* key : {"PORTAPOP3=", "PORTASMTP="}) {
        const bool isPop3 = std::string_view(key) == "PORTAPOP3=";
        const auto portOf = [&](const Account& account) {
            return std::to_string(isPop3 ? account.pop3.port() : account.smtp.port());
        };
        copied = text::replaceAll(copied, key + portOf(ana), key + portOf(bia));
    }
    copied = text::replaceAll(copied, "CONTAUSUARIO=ana", "CONTAUSUARIO=bia");
    // The copy is appended, so the file holds CASA for Ana and TRAB for Bia, both with Ana's
    // password entry.
    home.write(configurations, home.read(configurations) + copied);
    start();
    // Spelled out here because configuration() always enters CASA.
    press("c");
    answer("Qual sua opção?", "r");
    see("Informe o nome da configuração");
    enter("TRAB");
    see("Qual sua opção?");
    // The prompt shows that the copied entry, along with anything noted beside it, was not
    // accepted for Bia's account.
    EXPECT_TRUE(receive(bia));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
    EXPECT_THAT(bia.heard(), AllOf(HasSubstr("USER bia|PASS outra456"), Not(sends(ana.password))));
}

} // namespace
} // namespace quelmar::test
