/*
 * Checks what the first start writes to the settings and makes on the disk, in a home folder that
 * belongs to the test. A test puts a settings file in place or leaves it out, runs the preparation
 * through the fixture, and then looks at the result through the settings, the stored bytes or the
 * folders.
 */
#include "app/first_run.h"
#include "mail/settings/providers.h"
#include "tests/support/full_disk.h"
#include "tests/support/memory_secret_store.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gmock/gmock.h>

namespace quelmar::app {
namespace {

using testing::HasSubstr;

struct FirstRun : testing::Test {
    // The home comes first because the settings file and the storage are built on it, and so it
    // also goes last.
    test::PrivateHome home;
    runtime::SettingsFile file{home.files()};
    test::MemorySecretStore secrets;
    mail::SettingsStorage storage{home.files(), file, secrets};

    Result<> prepare() {
        // Finds a text editor and no other program, so the fallbacks show too. The path has a
        // blank in it, and its quotes must survive storing.
        return prepareFirstRun(home.files(), file, [](platform::ProgramKind kind) -> std::optional<std::string> {
            return kind == platform::ProgramKind::TextEditor ? std::optional(R"("/bin/my pad" -s)") : std::nullopt;
        });
    }
};

TEST_F(FirstRun, EveryShippedProviderThenGivesAWorkingAccountOverTls) {
    ASSERT_TRUE(prepare());
    EXPECT_EQ(storage.read("EDITOR"), R"("/bin/my pad" -s)");
    EXPECT_EQ(storage.read("LEITORHTML"), storage.read("EDITOR"));
    EXPECT_EQ(storage.read("TOCADOR"), "xdg-open");
    EXPECT_TRUE(home.files().canOpenFile(storage.read("DIRQUELMAR") + "\\QZPLIM.wav"));

    mail::Settings settings;
    ASSERT_TRUE(loadSettings(storage, settings));
    EXPECT_FALSE(settings.isComplete());
    for (const auto& folder : {settings.receiveDirectory, settings.sendDirectory, std::string("c:\\lixeira"),
                               file.readOrbeloIni("", "DIRLIXEIRA")})
        EXPECT_TRUE(home.files().isDirectoryAccessible(folder)) << folder;

    // More than one, so that the loop has a provider besides "modelo", which is expected to stay
    // incomplete.
    ASSERT_GT(listProviders(storage).size(), 1U);
    for (const auto& provider : listProviders(storage)) {
        SCOPED_TRACE(provider);
        ASSERT_TRUE(applyProviderTemplate(storage, settings, {provider, "Ana", "ana@x.br"}));
        EXPECT_EQ(settings.isComplete(), provider != "modelo");
        EXPECT_EQ(settings.senderName + ' ' + settings.senderAddress + ' ' + settings.accountName,
                  "Ana ana@x.br ana@x.br");
        EXPECT_TRUE(settings.useSsl && settings.useSmtpAuth);
        EXPECT_EQ(settings.pop3Port, 995);
        // STARTTLS goes with port 587, and TLS from the first byte with 465.
        EXPECT_EQ(settings.smtpPort, settings.useStartTls ? 587 : 465);
    }
}

TEST_F(FirstRun, UsableSettingsAreLeftAloneAndALocalCopyIsNotLost) {
    const std::string own = "; meu\n[SINTETIZADOR]\nDIFONES3=OUTRO\n[QUELMAR]\nEDITOR=\n";
    // The first pass has the settings as a local copy, which must arrive unchanged; the second has
    // them in their place already. The empty EDITOR must not be filled in.
    for (const auto& path : {std::string("ORBELO.INI"), home.settingsPath()}) {
        home.write(path, own);
        ASSERT_TRUE(prepare());
        EXPECT_EQ(home.read(home.settingsPath()), own);
    }
}

TEST_F(FirstRun, TheFoldersThatTheSettingsNameOnDriveCAreMadeAtEveryStart) {
    const auto elsewhere = (home.root() / "disco" / "cartas").string();
    home.write(home.settingsPath(),
               text::concat("[SINTETIZADOR]\nDIFONES3=OUTRO\n[QUELMAR]\n",
                            "DIRRECEBE=c:\\outra\\maquina\\recebidas\nDIRENVIA=", elsewhere, "\n"));
    ASSERT_TRUE(prepare());
    for (const auto folder : {R"(c:\outra\maquina\recebidas)", R"(c:\lixeira)", R"(c:\recycler)"})
        EXPECT_TRUE(home.files().isDirectoryAccessible(folder)) << folder;
    EXPECT_FALSE(home.files().exists(elsewhere)); // It may be a disk that is not there now.
}

TEST_F(FirstRun, AnEmptyOrGarbledFileGainsWhatItLacksAndLosesNothing) {
    // The last text has its section in small letters, and its EDITOR must win over the one that
    // prepare() finds.
    for (const std::string stored : {"", "\xFF\x01 lixo\n", "[quelmar]\nEDITOR=meu\n"}) {
        home.write(home.settingsPath(), stored);
        ASSERT_TRUE(prepare());
        EXPECT_THAT(home.read(home.settingsPath()), HasSubstr(stored));
        EXPECT_NE(file.readOrbeloIni("SINTETIZADOR", "DIFONES3"), "");
    }
    EXPECT_EQ(storage.read("EDITOR"), "meu");
}

TEST_F(FirstRun, SettingsThatCannotBeWrittenServeForTheRunAndGoWithTheNextWrite) {
    {
        // The disk is full just within this block, so the write further down can succeed.
        const test::FullDisk fullDisk;
        EXPECT_FALSE(prepare());
    }
    EXPECT_NE(file.readOrbeloIni("SINTETIZADOR", "DIFONES3"), "");
    ASSERT_TRUE(file.write("QUELMAR", "CLEK", "NAO"));
    EXPECT_EQ(storage.read("CLEK"), "NAO");
    // That one write also brought to the disk the defaults that had been held in memory.
    EXPECT_THAT(home.read(home.settingsPath()), HasSubstr("DIFONES3="));
}

} // namespace
} // namespace quelmar::app
