#include "mail/settings/configuration_menu.h"
#include "tests/support/client_fixture.h"
#include "tests/support/full_disk.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using ::testing::Not;

class ConfigurationMenuTest : public test::ClientFixture {
protected:
    /// What is heard of one visit to the menu.
    template <typename... Keys>
    std::string visit(const Keys&... keys) {
        desktop.type(keys...);
        runConfigurationMenu(client());
        return desktop.takeHeard();
    }
};

TEST_F(ConfigurationMenuTest, MakesSavesRecoversAndRemovesAccounts) {
    EXPECT_THAT(visit(Key::F1, "gcasa\r"), says(Message::QZAJCO04));
    client().subjectThreadMode = true;
    visit(Key::Down, Key::Enter, Key::Down, Key::Enter, "Bia\rbia@gmail.com\r");
    EXPECT_EQ(client().settings.pop3Server, "pop.gmail.com");
    EXPECT_FALSE(client().subjectThreadMode);
    EXPECT_EQ(setting("CONTAUSUARIO"), "bia@gmail.com");

    visit('r', Key::Down, Key::Enter);
    EXPECT_EQ(client().settings.senderAddress, "ana@exemplo.br");
    EXPECT_EQ(desktop.caption, "QUELMAR CASA");

    EXPECT_THAT(visit("acasa\r", Key::Enter), says(Message::QZDESIST));
    EXPECT_THAT(visit("acasa\rs"), says(Message::QZOKRM));
    EXPECT_THAT(visit("rcasa\r"), says(Message::QZCNFNAO));
}

TEST_F(ConfigurationMenuTest, SaysSoWhenThereIsNothingToChooseFrom) {
    set("ARQPROVEDOR", R"(c:\sumiu.ini)");
    EXPECT_THAT(visit('r', Key::Down), says(Message::QZCNFNAO));
    EXPECT_THAT(visit('n'), says(Message::QZERRLEI));
    EXPECT_EQ(setting("CONFIGURACAO"), "");
}

TEST_F(ConfigurationMenuTest, TheFormStoresWhatWasEditedAndOffersToMakeFolders) {
    set("DIRRECEBE", R"(c:\zelvin\novas)");
    set("DIRENVIA", R"(c:\sem\pai)");
    const auto heard = visit("cpop.outro.br\r0\rn\r", Key::Esc, Key::Enter, 's');
    EXPECT_EQ(setting("SERVIDORPOP3"), "pop.outro.br");
    EXPECT_EQ(setting("PORTAPOP3"), "110");
    EXPECT_TRUE(home.files().isDirectoryAccessible(R"(c:\zelvin\novas)"));
    EXPECT_THAT(heard, says(Message::QZDENCRI));
}

TEST_F(ConfigurationMenuTest, DoesNotSayOkWhenNothingCouldBeWritten) {
    client();
    const test::FullDisk fullDisk;
    EXPECT_THAT(visit("gcasa\r"), ::testing::AllOf(says(Message::QZERRDSK), Not(says(Message::QZOK))));
}

} // namespace
} // namespace quelmar::mail
