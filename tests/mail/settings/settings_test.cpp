/*
 * Checks how settings, named configurations and passwords are loaded, saved and switched between
 * two INI files and a keyring held in memory. A test writes the files by hand, calls the functions
 * under test, and then looks at the Settings object, the raw file text and the keyring. Reloading
 * plays the part of the next run, so whatever must last has to pass through the files or the
 * keyring. Much of it guards one rule: a password is given only for the server, port and account
 * that it was kept for.
 */
#include "mail/messages.h"
#include "mail/settings/configurations.h"
#include "mail/settings/providers.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/memory_secret_store.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gmock/gmock.h>

#include <tuple>

namespace quelmar::mail {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// The storage is built from the three members before it, so they have to stay declared first. It
// works with this very keyring: switching isAvailable or clearing the secrets in the middle of a
// test takes effect at once.
struct StoredSettings : testing::Test {
    test::PrivateHome home;
    runtime::SettingsFile file{home.files()};
    test::MemorySecretStore keyring;
    SettingsStorage storage{home.files(), file, keyring};
    Settings settings;

    // Replaces the whole file of current settings, but leaves the configurations and the keyring
    // alone.
    void load(const std::string& lines) {
        home.write(home.settingsPath(), "[QUELMAR]\n" + lines);
        reload();
    }
    /// As the next run does.
    void reload() {
        // Starts from empty settings, so nothing held in memory can hide a value that was not
        // stored. A failed ASSERT here leaves only this helper, and the calling test goes on.
        settings = {};
        ASSERT_TRUE(loadSettings(storage, settings));
    }
    void writeConfigurations(std::string_view bytes) { home.write(home.settingsPath("QUELMAR.INI"), bytes); }
    std::string configurations() { return home.read(home.settingsPath("QUELMAR.INI")); }
    std::string current() { return home.read(home.settingsPath()); }
    /// For the settings that the slot stands for.
    std::string stored(PasswordSlot slot, MailService service = MailService::Pop3) {
        // Asks with the server, port and account that the slot's own settings name, so a password
        // kept for something else comes back empty.
        return loadStoredPassword(storage, slot, service, savedPasswordUse(storage, slot, service));
    }
};

TEST(Messages, AreFoundByTheirExactKeyAndAnUnknownKeyStandsForItself) {
    EXPECT_EQ(getMessageText(getMessageKey(Message::QZQUALOP)), "Qual sua opção? "_l1);
    // Keys are case sensitive, and one that isn't found comes back as its own text.
    EXPECT_EQ(getMessageText("QZqualop"), "QZqualop");
}

TEST_F(StoredSettings, AnEmptySectionGivesTheDefaultsAndSomeAreWrittenBack) {
    load("");
    EXPECT_EQ(current(), "[QUELMAR]\nAPELIDOS=c:\\zelvin\\apelidos.ini\nDIRANEXO=DIRETORIO\nANTIGONOMEARQ=NAO\n"
                         "ORDENARDATAENVIO=NAO\nUSASSL=NAO\nAUTOENVIADUPLICADASLIXEIRA=NAO\nPERGUNTAAOSAIR=SIM\n"
                         "ADICIONAORIGINAL=NAO\nPORTASMTP=25\nPORTAPOP3=110\n");
    // addOriginalText is still true here, although this same load has just written
    // ADICIONAORIGINAL=NAO.
    EXPECT_TRUE(settings.addOriginalText && settings.keepSentCopies && settings.askBeforeExit);
    EXPECT_EQ(settings.receiveSizeLimit, 10'000'000);

    // The second load reads what the first wrote, so addOriginalText turns false. DIRETORIO, also
    // written by the first, is read as no folder at all.
    ASSERT_TRUE(loadSettings(storage, settings));
    EXPECT_FALSE(settings.addOriginalText);
    EXPECT_EQ(settings.attachmentDirectory, "");
}

TEST_F(StoredSettings, EachValueIsReadByItsOwnRule) {
    // Lower case counts for USASSL but not for the two others: "sim" doesn't turn on password
    // storing, and "nao" doesn't turn off sent copies. A folder loses its final backslash.
    load("USASSL=sim\nARMAZENASENHA=sim\nCOPIAENVIADAS=nao\nDIRANEXO=c:\\anexos\\\n");
    EXPECT_TRUE(settings.useSsl && !settings.storePasswords && settings.keepSentCopies);
    EXPECT_EQ(settings.attachmentDirectory, "c:\\anexos");

    // The numbers are the SMTP port, the POP3 port and the size limit. Unreadable ports fall back
    // to the default for the security in use, 465 and 995 with TLS, but 25 for SMTP with STARTTLS.
    // An explicit 0 stays 0. Limits of 500 and "2000x" give way to 10,000,000, and a port too
    // large for an int is treated as unreadable.
    for (auto [lines, numbers] : CasesOf<std::string, std::tuple<int, int, int>>{
             {"USASSL=SIM\nPORTASMTP=abc\nLIMITEAUTOREC=500", {465, 995, 10'000'000}},
             {"USASSL=SIM\nSMTPCOMTLS=SIM\nPORTAPOP3=0\nLIMITEAUTOREC=2000", {25, 0, 2000}},
             {"PORTASMTP=99999999999\nLIMITEAUTOREC=2000x", {25, 110, 10'000'000}}}) {
        load(lines);
        EXPECT_EQ(std::tuple(settings.smtpPort, settings.pop3Port, settings.receiveSizeLimit), numbers) << lines;
    }
}

TEST_F(StoredSettings, WritingBackCutsNothingAndExpandsNothing) {
    // At over 400 characters, it would show any fixed line length in reading or writing.
    const auto longLine = "NOMEUSUARIO=" + std::string(400, 'a') + "\n";
    load("SERVIDORSMTP=s\nDIRRECEBE=@\\cartas\n" + longLine);
    const auto receiveDirectory = settings.receiveDirectory;
    const auto beforeForm = settings;
    settings.pop3Server = "pop.novo";
    settings.useSsl = true;
    // A port of 0 stands for the default, so with TLS on the file must end up with 995.
    settings.pop3Port = 0;
    ASSERT_TRUE(saveFormSettings(storage, settings, beforeForm));
    ASSERT_TRUE(saveConfiguration(storage, settings, "casa"));
    ASSERT_TRUE(switchToConfiguration(storage, settings, "casa"));

    // The folder must still begin with "@" in the file after the form, the configuration and the
    // switch. In memory it is expanded, and writing that value back would tie the settings to one
    // place.
    for (const auto& line : {longLine, {"DIRRECEBE=@\\cartas\n"}, {"SERVIDORPOP3=pop.novo\n"}, {"PORTAPOP3=995\n"}})
        EXPECT_THAT(current(), HasSubstr(line));
    EXPECT_EQ(settings.receiveDirectory, receiveDirectory);
}

// Each case changes one field of the form and says which of the two passwords survives. The name
// of the sender has no part in a login, a server or port affects its own service, and the account
// affects both.
TEST_F(StoredSettings, TheFormForgetsThePasswordOfAServiceWhoseServerOrAccountChanged) {
    // Takes the service first, the other way round from stored.
    const auto kept = [&](MailService service, PasswordSlot slot) { return stored(slot, service); };
    const struct {
        void (*change)(Settings&);
        bool smtpStays, pop3Stays;
    } cases[] = {
        {[](Settings& s) { s.senderName = "Ana Luz"; }, true, true},
        {[](Settings& s) { s.pop3Port = 0; }, true, true}, // the port in force, 110
        {[](Settings& s) { s.pop3Server = "pop.novo"; }, true, false},
        {[](Settings& s) { s.pop3Port = 995; }, true, false},
        {[](Settings& s) { s.smtpServer = "smtp.novo"; }, false, true},
        {[](Settings& s) { s.smtpPort = 587; }, false, true},
        {[](Settings& s) { s.accountName = "bia"; }, false, false},
    };
    for (const auto& [change, smtpStays, pop3Stays] : cases) {
        // The current settings and the configuration name the same account, so keepPasswords files
        // each password for both slots. Each case starts from this state again.
        writeConfigurations("[casa]\nSERVIDORPOP3=pop\nSERVIDORSMTP=smtp\nCONTAUSUARIO=ana\n");
        load("CONFIGURACAO=casa\nSERVIDORPOP3=pop\nSERVIDORSMTP=smtp\nCONTAUSUARIO=ana\nARMAZENASENHA=SIM\n");
        settings.smtpPassword = "de envio";
        settings.pop3Password = "de recebimento";
        ASSERT_TRUE(keepPasswords(storage, settings));
        // The settings from before the form are needed to see whether a server, port or account
        // changed.
        const auto beforeForm = settings;
        change(settings);
        ASSERT_TRUE(saveFormSettings(storage, settings, beforeForm));

        // Named variables, since the std::tie calls below keep references to them.
        const std::string smtp = smtpStays ? "de envio" : "";
        const std::string pop3 = pop3Stays ? "de recebimento" : "";
        EXPECT_EQ(std::tie(settings.smtpPassword, settings.pop3Password), std::tie(smtp, pop3));
        EXPECT_EQ(
            std::tuple(kept(MailService::Smtp, currentSettingsSlot), kept(MailService::Pop3, currentSettingsSlot)),
            std::tie(smtp, pop3));
        // The configuration's stored settings still name the account that its passwords were kept for.
        EXPECT_EQ(std::tuple(kept(MailService::Smtp, "CASA"), kept(MailService::Pop3, "CASA")),
                  std::tuple("de envio", "de recebimento"));
        ASSERT_TRUE(keepPasswords(storage, settings)); // at the end of the run
        // A forgotten password must not return in the next run from some copy that was left
        // behind.
        reload();
        EXPECT_EQ(std::tie(settings.smtpPassword, settings.pop3Password), std::tie(smtp, pop3));
    }

    // The switch goes to the configuration where it is stored, under its own name; settings without a stored one
    // make no section, which the list of names would offer as a configuration that can't be recovered.
    struct Case {
        // name is the line that selects the configuration; before and after are the whole
        // configurations file.
        std::string_view name, before, after;
    };
    for (const auto& [name, before, after] :
         {Case{"CONFIGURACAO=casa\n", "[Casa]\nA=1\n", "[Casa]\nA=1\nARMAZENASENHA=NAO\n"},
          {"CONFIGURACAO=casa\n", "", ""},
          {"CONFIGURACAO=\n", "", ""},
          {"", "[Casa]\n", "[Casa]\n"}}) {
        writeConfigurations(before);
        load(text::concat(name, "ARMAZENASENHA=SIM\n"));
        settings.storePasswords = false;
        // The same object stands for before and after the form, so no account has changed and only
        // the switch for storing passwords is at work.
        ASSERT_TRUE(saveFormSettings(storage, settings, settings));
        ASSERT_TRUE(keepPasswords(storage, settings));
        EXPECT_THAT(keyring.secrets, IsEmpty());
        EXPECT_EQ(configurations(), after) << name << before;
    }
}

TEST_F(StoredSettings, AKeptPasswordIsGivenOnlyToTheServerPortAndAccountThatItWasTypedFor) {
    const std::string ana = "SERVIDORPOP3=pop\nPORTAPOP3=110\nSERVIDORSMTP=smtp\nCONTAUSUARIO=ana\n";
    load("ARMAZENASENHA=SIM\n" + ana);
    settings.smtpPassword = "de envio";
    settings.pop3Password = "segredo";
    ASSERT_TRUE(keepPasswords(storage, settings));

    // The file edited by hand between runs: each change asks again for the password that it touches.
    for (auto [edited, passwords] : CasesOf<std::string, std::pair<std::string, std::string>>{
             {"PORTAPOP3=111\n", {"de envio", ""}},
             {"SERVIDORPOP3=pop.b\n", {"de envio", ""}},
             {"PORTASMTP=587\n", {"", "segredo"}},
             {"CONTAUSUARIO=bia\n", {"", ""}},
             {"NOMEUSUARIO=Bia\n", {"de envio", "segredo"}},
         }) {
        // The edited line goes in front of the original one with the same key, and so overrides
        // it.
        load("ARMAZENASENHA=SIM\n" + edited + ana); // the first of a key counts
        EXPECT_EQ(std::pair(settings.smtpPassword, settings.pop3Password), passwords) << edited;
        ASSERT_TRUE(keepPasswords(storage, settings)); // nothing is filed for the edited account
    }
    // With the original lines back, both passwords are found again. So a mismatch only withholds a
    // password, and the keepPasswords calls in between did not erase it.
    load("ARMAZENASENHA=SIM\n" + ana);
    EXPECT_EQ(std::tie(settings.smtpPassword, settings.pop3Password), std::tuple("de envio", "segredo"));
}

TEST_F(StoredSettings, APasswordTypedForOtherSettingsIsNotFiledInTheirConfiguration) {
    load("ARMAZENASENHA=SIM\nSERVIDORPOP3=pop\nSERVIDORSMTP=smtp\nCONTAUSUARIO=ana\n");
    settings.pop3Password = "segredo";
    ASSERT_TRUE(saveConfiguration(storage, settings, "casa"));
    ASSERT_TRUE(keepPasswords(storage, settings));

    // From here the current settings name bia at port 111, while the stored casa still names ana
    // at port 110.
    auto beforeForm = settings;
    settings.accountName = "bia";
    settings.pop3Port = 111;
    ASSERT_TRUE(saveFormSettings(storage, settings, beforeForm));
    settings.pop3Password = "outra";
    // Asks outright for the password to be filed under CASA. It must be declined, as it was typed
    // for another account than the one stored there.
    ASSERT_TRUE(keepPasswords(storage, settings, "CASA"));
    EXPECT_EQ(stored("casa"), "segredo");

    ASSERT_TRUE(switchToConfiguration(storage, settings, "CASA")); // which still names Ana's account
    EXPECT_EQ(std::tie(settings.accountName, settings.pop3Port, settings.pop3Password),
              std::tuple("ana", 110, "segredo"));
    EXPECT_EQ(std::tuple(stored(currentSettingsSlot), stored("casa")), std::tuple("segredo", "segredo"));
    // Looks through the whole keyring, so the password typed for bia can't be hiding in a slot
    // that was not asked about.
    for (const auto& [name, secret] : keyring.secrets)
        EXPECT_NE(secret, "outra") << name;
}

TEST_F(StoredSettings, ARefusedPasswordIsForgottenWhereItIsKeptForTheSameUse) {
    writeConfigurations("[casa]\nSERVIDORPOP3=pop\nCONTAUSUARIO=ana\n[praia]\nSERVIDORPOP3=pop\nCONTAUSUARIO=ana\n");
    load("CONFIGURACAO=casa\nARMAZENASENHA=SIM\nSERVIDORPOP3=pop\nCONTAUSUARIO=ana\n");
    settings.pop3Password = "errada";
    ASSERT_TRUE(keepPasswords(storage, settings));
    // Files the same password for praia too, which names the same server and account but is not in
    // force.
    ASSERT_TRUE(keepPasswords(storage, settings, "praia"));
    settings.smtpPassword = "de envio";
    ASSERT_TRUE(keepPasswords(storage, settings));

    // Clears the password from the settings, from the current slot and from casa, the
    // configuration in force. The copy for praia stays, although its server and account are the
    // same, and the SMTP password is not touched.
    ASSERT_TRUE(forgetRefusedPassword(storage, settings, MailService::Pop3));
    EXPECT_EQ(settings.pop3Password, "");
    EXPECT_THAT(keyring.secrets,
                ElementsAre(Pair("POP3 [PRAIA]", "errada"), Pair("SMTP", "de envio"), Pair("SMTP [CASA]", "de envio")));
    reload();
    EXPECT_EQ(settings.pop3Password, "");
}

// The old password may leave the file only after the keyring has taken one. The other order would
// lose it whenever the keyring refuses.
TEST_F(StoredSettings, AnOldPasswordStaysInItsFileUntilTheKeyringHasIt) {
    keyring.isAvailable = false;
    load("ARMAZENASENHA=SIM\nSCCVPOP3=dmVsaGE=\n");
    EXPECT_EQ(settings.pop3Password, "velha");
    const auto before = current();
    settings.pop3Password = "nova";
    // The refusal must be reported and the file left byte for byte as it was.
    EXPECT_TRUE(keepPasswords(storage, settings).failedWith(SettingsError::KeyringRefused));
    EXPECT_EQ(current(), before);

    keyring.isAvailable = true;
    ASSERT_TRUE(keepPasswords(storage, settings));
    EXPECT_THAT(current(), Not(HasSubstr("SCCV")));
    EXPECT_EQ(stored(currentSettingsSlot), "nova");
}

TEST_F(StoredSettings, AnOldPasswordIsGivenOnlyToTheUseOfTheSettingsThatItWasFirstReadWith) {
    for (const bool hasKeyring : {false, true}) {
        // The outcome must be the same with and without a keyring, and clearing it keeps one round
        // from feeding the other.
        keyring.isAvailable = hasKeyring;
        keyring.secrets.clear();
        const std::string casa = "SERVIDORSMTP=smtp\nSERVIDORPOP3=pop\nPORTAPOP3=110\nCONTAUSUARIO=ana\n";
        writeConfigurations("[casa]\n" + casa + "SCCVPOP3=ZmlybWE=\n");
        load("ARMAZENASENHA=NAO\n" + casa + "SCCVPOP3=dmVsaGE=\n");
        EXPECT_EQ(settings.pop3Password, "velha");

        // Edited by hand between runs, keeping every other line; and back.
        for (auto [edit, password] : CasesOf<std::pair<std::string_view, std::string_view>, std::string>{
                 {{"PORTAPOP3", "111"}, ""},
                 {{"PORTAPOP3", "110"}, "velha"},
                 {{"CONTAUSUARIO", "bia"}, ""},
                 {{"SERVIDORPOP3", "pop.b"}, ""},
                 {{"CONTAUSUARIO", "ana"}, ""},
                 {{"SERVIDORPOP3", "pop"}, "velha"},
             }) {
            // The edits add up. After bia and pop.b, going back to ana still gives nothing,
            // because the server differs; only when pop returns does everything match and the
            // password come back.
            ASSERT_TRUE(file.write("QUELMAR", edit.first, edit.second));
            reload();
            EXPECT_EQ(settings.pop3Password, password) << edit.first << "=" << edit.second;
        }
        // The line is still there after all the mismatches, so the old password was withheld and
        // not erased.
        EXPECT_THAT(current(), HasSubstr("SCCVPOP3=dmVsaGE=\n"));

        // A configuration's section copied by hand to another account.
        const auto copied = text::replaceAll(configurations(), "[casa]", "[trab]");
        writeConfigurations(configurations() + text::replaceAll(copied, "CONTAUSUARIO=ana", "CONTAUSUARIO=bia"));
        reload();
        // The result is ignored because a switch may report KeyringRefused and still bring the
        // configuration into force, and this loop also runs without a keyring.
        std::ignore = switchToConfiguration(storage, settings, "trab");
        EXPECT_EQ(std::tie(settings.accountName, settings.pop3Password), std::tuple("bia", ""));
        std::ignore = switchToConfiguration(storage, settings, "casa");
        EXPECT_EQ(std::tie(settings.accountName, settings.pop3Password), std::tuple("ana", "firma"));
        EXPECT_THAT(configurations(), HasSubstr("SCCVPOP3=ZmlybWE=\n"));
    }
}

TEST_F(StoredSettings, AnOldPasswordStaysWithItsAccountWhenAnotherConfigurationComesIntoForce) {
    const std::string ana = "SERVIDORSMTP=smtp\nSERVIDORPOP3=pop\nCONTAUSUARIO=ana\n";
    const std::string bia = "SERVIDORSMTP=smtp.b\nSERVIDORPOP3=pop.b\nCONTAUSUARIO=bia\n";
    // Tries all four combinations of a keyring being there and passwords being stored; an old
    // password has to follow its account in each.
    for (const bool hasKeyring : {true, false})
        for (const auto* keeping : {"NAO", "SIM"}) {
            keyring.isAvailable = hasKeyring;
            keyring.secrets.clear();
            // PRAIA names the same account as CASA, and FIRMA the same as TRAB. This separates
            // belonging to a configuration from merely having equal settings.
            writeConfigurations(text::concat("[CASA]\n", ana, "[TRAB]\n", bia, "[PRAIA]\n", ana, "[FIRMA]\n", bia));
            load(text::concat("CONFIGURACAO=CASA\nARMAZENASENHA=", keeping, "\n", ana, "SCCVPOP3=dmVsaGE=\n"));
            ASSERT_EQ(settings.pop3Password, "velha");

            std::ignore = switchToConfiguration(storage, settings, "TRAB");
            EXPECT_EQ(settings.pop3Password, "");
            std::ignore = switchToConfiguration(storage, settings, "CASA");
            // The switch to TRAB must have put the password away with CASA, or it could not come
            // back here.
            EXPECT_EQ(settings.pop3Password, "velha") << hasKeyring << keeping;
            // Only to the configuration that it was left in, and never to another account.
            EXPECT_EQ(stored("PRAIA"), "");
            EXPECT_EQ(stored("TRAB"), "");
            std::ignore = switchToConfiguration(storage, settings, "FIRMA");
            EXPECT_EQ(settings.pop3Password, "");
        }
}

TEST_F(StoredSettings, EachConfigurationHasItsOwnSettingsAndPasswords) {
    writeConfigurations("[Firma]\nSERVIDORSMTP=firma\nUSASSL=sim\nLIMITEAUTOREC=500\nASSINATURA=@\\assina.txt\n");
    load("SERVIDORSMTP=lar\nNOMEUSUARIO=Ana\nARMAZENASENHA=SIM\nASSINATURA=/home/ana@lar/a.txt\n");
    ASSERT_TRUE(saveConfiguration(storage, settings, "casa"));
    // Set only after casa was saved, so it is the switch away from casa that has to file it.
    settings.pop3Password = "de casa";

    EXPECT_TRUE(switchToConfiguration(storage, settings, "praia").failedWith(SettingsError::NotFound));
    ASSERT_TRUE(switchToConfiguration(storage, settings, "FIRMA"));
    // The empty sender name shows that a switch replaces the settings as a whole: Ana's name
    // doesn't remain where Firma has none.
    EXPECT_EQ(std::tie(settings.smtpServer, settings.senderName, settings.pop3Password), std::tuple("firma", "", ""));
    // After a switch the limit of 500 stands, whereas a plain load of the current settings turns
    // 500 into the default.
    EXPECT_EQ(std::tie(settings.pop3Port, settings.receiveSizeLimit), std::tuple(995, 500));
    // An "@" at the start stands for the program's folder. The one inside "/home/ana@lar/a.txt" is
    // an ordinary character, as the check after the switch back shows.
    EXPECT_EQ(settings.signatureFile, home.files().programDirectory() + "/assina.txt");
    // The name was asked for as FIRMA, but the spelling stored in the file is what gets recorded.
    EXPECT_EQ(std::tuple(settings.configurationName, storage.read("CONFIGURACAO")), std::tuple("Firma", "Firma"));

    ASSERT_TRUE(switchToConfiguration(storage, settings, "CASA"));
    EXPECT_EQ(settings.pop3Password, "de casa");
    EXPECT_EQ(stored(currentSettingsSlot), "de casa");
    EXPECT_EQ(settings.signatureFile, "/home/ana@lar/a.txt");

    ASSERT_TRUE(deleteConfiguration(storage, "Casa"));
    EXPECT_TRUE(deleteConfiguration(storage, "casa").failedWith(SettingsError::NotFound));
    EXPECT_THAT(listConfigurations(storage), ElementsAre("Firma"));
    EXPECT_EQ(stored("casa"), "");
}

TEST_F(StoredSettings, WithoutAKeyringOneAccountsPasswordDoesNotPassToAnother) {
    keyring.isAvailable = false;
    writeConfigurations("[firma]\nSERVIDORSMTP=firma\nSCCVPOP3=ZmlybWE=\n");
    load("SCCVPOP3=dmVsaGE=\n");
    // The error doesn't mean that the switch was undone: the settings already hold firma's
    // password. What matters is that the current slot no longer offers the earlier account's.
    EXPECT_TRUE(switchToConfiguration(storage, settings, "firma").failedWith(SettingsError::KeyringRefused));
    EXPECT_EQ(settings.pop3Password, "firma");
    EXPECT_EQ(stored(currentSettingsSlot), "");
}

TEST_F(StoredSettings, ListingRepairsASectionWithoutAName) {
    EXPECT_THAT(listConfigurations(storage), IsEmpty());
    // The file has stray spaces, a section without a name, and one name in two letter cases.
    writeConfigurations("  [ação]\r\n A=1 \r\n []\r\n[X]\r\n[AÇÃO]\r\n");
    // Names that differ only in case count as one, accents included, and the first spelling is
    // listed.
    EXPECT_THAT(listConfigurations(storage), ElementsAre("ação"_l1, "X"));
    // Listing also writes: the nameless section becomes [X], even beside an existing [X], and the
    // spaces around the lines go.
    EXPECT_EQ(configurations(), "[ação]\r\nA=1\r\n[X]\r\n[X]\r\n[AÇÃO]\r\n");
}

TEST_F(StoredSettings, AProviderTemplateIsFilledInAndTheOldPasswordIsDropped) {
    home.write("c:/t/p.ini", "[Zeta]\nSERVIDORPOP3=z\n[modelo]\nEDITOR=\"@\\ed\" -x\nSERVIDORPOP3=m\n"
                             "[Alfa]\nNOMEUSUARIO=<nome>\nCONTAUSUARIO=<conta>@a.br\nENDERUSUARIO=<email>@a.br\n"
                             "SERVIDORPOP3=a<conta>\n");
    load("ARQPROVEDOR=c:/t/p.ini\nSCCVPOP3=dmVsaGE=\n");
    // Providers keep the order of the file.
    EXPECT_THAT(listProviders(storage), ElementsAre("Zeta", "modelo", "Alfa"));

    for (auto [typed, address] : Cases{{"ana@b.br", "ana@b.br"}, {"ana", "ana@a.br"}}) {
        ASSERT_TRUE(applyProviderTemplate(storage, settings, {"Alfa", "Ana Luz", std::string(typed)}));
        // The server keeps its "<conta>" as it is: placeholders are filled in only for certain
        // keys.
        EXPECT_EQ(std::tie(settings.senderName, settings.accountName, settings.pop3Server),
                  std::tuple("Ana Luz", "ana@a.br", "a<conta>"));
        EXPECT_EQ(settings.senderAddress, address);
        // Joined into one string, so both the password in memory and the stored one have to be
        // empty.
        EXPECT_EQ(settings.pop3Password + stored(currentSettingsSlot), "");
    }
    ASSERT_TRUE(applyProviderTemplate(storage, settings, {"modelo", "Ana", "ana"}));
    // In a template a leading "@" becomes the folder of the provider file, here c:/t, even inside
    // quotes.
    EXPECT_EQ(storage.read("EDITOR"), "\"c:/t/ed\" -x");
}

TEST_F(StoredSettings, ATemplateGivesTheDefaultFoldersWhereTheSettingsHaveNone) {
    // One folder is empty and must get the default; the other is set and must survive the
    // template.
    load("DIRRECEBE=\nDIRENVIA=c:\\minhas\\enviadas\n");
    ASSERT_TRUE(applyProviderTemplate(storage, settings, {"Gmail", "Ana", "ana"}));
    EXPECT_TRUE(settings.isComplete());
    EXPECT_EQ(settings.receiveDirectory, R"(c:\zelvin\recebidas)");
    EXPECT_EQ(settings.sendDirectory, R"(c:\minhas\enviadas)");
    // The test creates neither folder itself, so applying the template has to leave both usable.
    for (const auto& folder : {settings.receiveDirectory, settings.sendDirectory})
        EXPECT_TRUE(home.files().isDirectoryAccessible(folder)) << folder;
}

TEST_F(StoredSettings, AFailedWriteIsReportedAndChangesNothing) {
    writeConfigurations("[firma]\nSERVIDORSMTP=firma\n[praia]\n");
    load("SERVIDORSMTP=lar\n");
    const auto before = current() + configurations();
    std::vector<SettingsResult> outcomes;
    {
        // The inner scope ends the full disk before anything is checked. The calls in the braces
        // run from left to right on the same settings, so each one also relies on the failure
        // before it having changed nothing.
        const test::FullDisk fullDisk;
        outcomes = {saveFormSettings(storage, settings, settings), saveConfiguration(storage, settings, "casa"),
                    switchToConfiguration(storage, settings, "firma"), deleteConfiguration(storage, "firma"),
                    applyProviderTemplate(storage, settings, {"Gmail", "Ana", "ana"})};
    }
    for (const auto& outcome : outcomes)
        EXPECT_TRUE(outcome.failedWith(SettingsError::WriteFailed));
    // Both files are compared as one text, so a partial write to either would show.
    EXPECT_EQ(current() + configurations(), before);
    // Equal to "lar" only if the server is unchanged and the name is still empty, which means that
    // the failed switch and save left the object alone too.
    EXPECT_EQ(settings.smtpServer + settings.configurationName, "lar");
}

} // namespace
} // namespace quelmar::mail
