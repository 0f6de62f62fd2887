#include "platform/path.h"
#include "tests/e2e/real_desktop.h"
#include "text/strings.h"

#include <filesystem>

namespace quelmar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// The real program with an account whose servers it never has to reach.
class OutsidePrograms : public RealDesktop {
protected:
    OutsidePrograms() {
        for (const auto& [key, value] : {std::pair{"SERVIDORPOP3", "pop.exemplo.br"},
                                         {"SERVIDORSMTP", "smtp.exemplo.br"},
                                         {"ENDERUSUARIO", "ana@exemplo.br"},
                                         {"CONTAUSUARIO", "ana"}})
            set("QUELMAR", key, value);
    }

    static constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
    static constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";
};

TEST_F(OutsidePrograms, AReaderThatCannotStartLeavesTheLetterUnreadAndIsTheOnlyFailureSaid) {
    set("QUELMAR", "LEITOR", "/programa/que/nao/existe");
    home.write(platform::joinPath(inbox, "a.QEL"), "From: Bia <bia@x.br>\r\nSubject: Festa\r\n\r\nOi\r\n");
    start();
    answer("Qual sua opção?", "f");
    answer("Bia                           Festa", "Return");
    see("Não consegui abrir o programa");
    EXPECT_THAT(screen(), Not(HasSubstr("carta sumiu")));
    press("Escape");
    see("Folheamento terminado");
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, WhatIsTypedBeforeTheEditorComesForwardIsNoCommand) {
    const auto started = home.root() / "started";
    const auto ended = home.root() / "ended";
    set("QUELMAR", "EDITOR",
        makeProgram("editor", text::concat("touch ", started.string(), "; sleep 8; touch ", ended.string())));
    start();
    answer("Qual sua opção?", "e");
    see("Qual o endereço eletrônico do destinatário?");
    enter("bia@x.br");
    see("Qual o assunto da carta");
    enter("Oi");
    answer("Qual o nome do arquivo de texto a mandar", "Return");
    answer("quer teclar agora", "s");
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(started); }));
    run({"xdotool", "type", "--delay", "200", "jumbi"}); // no letter of it is a command of the letter
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(ended); }));
    see("Tecle ENTER para fechar a carta");
    EXPECT_THAT(screen(), Not(HasSubstr("Opção inválida")));
    press("Return");
    see("Carta preparada para envio");
    EXPECT_THAT(home.list(outbox), ElementsAre(::testing::EndsWith(".CPR")));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
