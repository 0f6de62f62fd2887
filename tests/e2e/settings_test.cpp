/*
 * Walks a first run of the program through its configuration menus as a user would, then checks
 * what reached the disk. Each answer names text expected on the screen and the keys that reply to
 * it, so the answers must follow the order of the menus.
 */
#include "tests/e2e/real_desktop.h"
#include "text/strings.h"

#include <filesystem>

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class RealSettings : public RealDesktop {};

TEST_F(RealSettings, TheFormMakesAFolderWithItsParentsAndTheFirstNicknameMakesTheBooksFolder) {
    // Three levels below the home's root, so making it takes the parents a and b as well.
    const auto letters = home.root() / "a" / "b" / "recebidas";
    set("QUELMAR", "DIRRECEBE", letters.string());
    set("QUELMAR", "APELIDOS", R"(c:\novo\apelidos.ini)");
    start(); // at the configuration menu of a first run, whose C is the form
    answer("Qual sua opção? F1 ajuda", "c");
    answer("Diretório cartas recebidas", "Escape");
    answer("Posso criá-lo?", "s");
    see("Fim da configuração");
    EXPECT_THAT(screen(), Not(HasSubstr("não foi criado")));
    EXPECT_TRUE(std::filesystem::is_directory(letters));

    answer("Qual sua opção?", "w");
    answer("Editando arquivo de apelidos", "i");
    see("Informe o apelido:");
    enter("bia");
    see("Informe o nome:");
    enter("Bia");
    see("Informe o endereço eletrônico:");
    enter("bia@exemplo.br");
    see("\nOK ");
    EXPECT_THAT(screen(), Not(HasSubstr("Erro de escrita")));
    EXPECT_THAT(home.read(R"(c:\novo\apelidos.ini)"), HasSubstr("bia=\"Bia\" <bia@exemplo.br>"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealSettings, TheInitialOfTheProviderUnderTheCursorKeepsItAndNoneChosenIsSaid) {
    start();
    answer("Qual sua opção? F1 ajuda", "n");
    // Up leaves the entry the list opens on, and Return there ends the list with no provider
    // chosen.
    answer("Yahoo", "Up Return");
    see("Nenhum correio escolhido");
    answer("Qual sua opção?", "c n"); // back at the main menu, whose C is the configuration menu
    answer("Yahoo", "b");
    press("Return");
    see("Informe seu nome:");
    enter("Bia Reis");
    see("Qual o seu email neste servidor?");
    enter("bia");
    // Only "bia" was typed: the provider kept by the b supplies "@bol.com.br". The file is polled
    // because it may be written after the last key has been sent.
    EXPECT_TRUE(
        eventually([&] { return text::contains(home.read(home.settingsPath()), "CONTAUSUARIO=bia@bol.com.br\n"); }));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
