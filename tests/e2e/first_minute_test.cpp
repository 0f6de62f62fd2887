/*
 * Walks through the questions of a run started with a mail address as its argument, then checks
 * the settings, folders and sound that it leaves and its exit code.
 */
#include "tests/e2e/real_desktop.h"

#include <algorithm>

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;

class FirstMinute : public RealDesktop {};

TEST_F(FirstMinute, ANameAndAnAddressMakeAnAccountBeforeTheLetterOfTheCommandLine) {
    start({"quelmar", "bia@exemplo.br"});
    answer("Qual sua opção? F1 ajuda", "n");
    answer("Yahoo", "Down Return");
    see("Informe seu nome:");
    enter("Ana Conceição");
    see("Qual o seu email neste servidor?");
    enter("ana.lima@gmail.com");
    // The letter to the address of the command line opens only once the account is made; Escape
    // drops it for the main menu.
    answer("Enviando para bia@exemplo.br", "Escape");
    see("Qual sua opção?");

    const auto settings = home.read(home.settingsPath());
    for (const auto line : {"SERVIDORPOP3=pop.gmail.com\n", "CONTAUSUARIO=ana.lima@gmail.com\n",
                            "NOMEUSUARIO=Ana Conceição\n", "DIRRECEBE=c:\\zelvin\\recebidas\n"})
        EXPECT_THAT(settings, HasSubstr(line));
    // The newline in front keeps a longer key that ends in EDITOR from matching; the value is left
    // open.
    EXPECT_THAT(settings, HasSubstr("\nEDITOR="));
    for (const auto folder : {R"(c:\zelvin\recebidas)", R"(c:\zelvin\enviadas)", R"(c:\lixeira)", R"(c:\recycler)"})
        EXPECT_TRUE(home.files().isDirectoryAccessible(folder)) << folder;
    const auto heard = sound();
    EXPECT_TRUE(std::ranges::any_of(heard, [](short sample) { return sample != 0; }));

    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
