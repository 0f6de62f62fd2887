#include "platform/path.h"
#include "tests/e2e/real_desktop.h"

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// Letters as mail programs write them, among them Python's own email package; a search keeps some in the list.
class RealSearch : public RealDesktop {
protected:
    RealSearch() {
        for (const auto& [key, value] : {std::pair{"SERVIDORPOP3", "pop.exemplo.br"},
                                         {"SERVIDORSMTP", "smtp.exemplo.br"},
                                         {"ENDERUSUARIO", "ana@exemplo.br"},
                                         {"CONTAUSUARIO", "ana"}})
            set("QUELMAR", key, value);
        // Python folds a long subject inside a word, between two encoded words.
        add("a.QEL", "From: Bia <bia@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Convite para a "
                     "=?utf-8?q?reuni=C3=A3o_extraordin=C3=A1ria_do_or?=\r\n =?utf-8?q?=C3=A7amento?= participativo\r\n"
                     "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-Transfer-Encoding: 7bit\r\n"
                     "MIME-Version: 1.0\r\n\r\nOi\r\n");
        // And in raw UTF-8 when it may, at a blank.
        add("b.QEL", "From: Caio <caio@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Reunião da comissão de obras e "
                     "finanças, na próxima sexta-feira\r\n depois do expediente\r\nContent-Type: text/plain; "
                     "charset=\"utf-8\"\r\nContent-Transfer-Encoding: 7bit\r\nMIME-Version: 1.0\r\n\r\nOi\r\n");
        // Others fold with a tab.
        add("c.QEL", "From: Duda <duda@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Mutirão na sexta-feira\r\n\tdepois da "
                     "feira\r\n\r\nOi\r\n");
        // Python names an attachment the RFC 2231 way.
        add("d.QEL", "From: Davi <davi@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Segue\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"===============8377759871766602384==\"\r\n\r\n"
                     "--===============8377759871766602384==\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n"
                     "Content-Transfer-Encoding: 7bit\r\n\r\nOi\r\n\r\n--===============8377759871766602384==\r\n"
                     "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n"
                     "Content-Disposition: attachment;\r\n filename*=utf-8''relat%C3%B3rio_mar%C3%A7o.pdf\r\n"
                     "MIME-Version: 1.0\r\n\r\nJVBERi0xLjQK\r\n\r\n--===============8377759871766602384==--\r\n");
        add("e.QEL", "From: Edu <edu@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Festa\r\n\r\nOi\r\n");
    }

    void add(std::string_view name, std::string_view utf8) { home.write(platform::joinPath(inbox, name), utf8); }

    void browse() {
        answer("Qual sua opção?", "f");
        see("Folheamento de cartas recebidas");
    }

    /// With the search of this key, from the whole list; what stays is on the screen.
    void search(std::string_view type, std::string_view question, std::string_view text) {
        browse();
        answer("Folheando", "F5");
        answer("Qual o tipo de procura?", type);
        see(question);
        press("ctrl+y");
        enter(text);
        awaitNarrowedList();
    }

    /// No search keeps Edu's letter.
    void awaitNarrowedList() {
        see("Achei");
        ASSERT_TRUE(eventually([&] { return screen().find("Edu") == std::string::npos; }));
    }

    /// Back at the main menu, with the whole folder again next time.
    void leave() {
        press("Escape");
        see("Qual sua opção?");
    }

    static constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
};

TEST_F(RealSearch, HeaderAndWholeLetterSearchesFindWhatTheListSaysOfFoldedFieldsAndAttachmentNames) {
    set("QUELMAR", "BUSCAFIXO1", "sexta-feira depois");
    start();
    search("c", "Informe o texto a procurar no cabeçalho da carta", "orcamento participativo");
    see("Bia");
    EXPECT_THAT(screen(), Not(HasSubstr("Caio")));
    leave();

    search("t", "Informe o texto a procurar em toda carta", "relatorio_marco");
    see("Davi");
    EXPECT_THAT(screen(), Not(HasSubstr("Bia")));
    leave();

    browse();
    press("ctrl+F5");
    awaitNarrowedList();
    see("Caio");
    see("Duda");
    EXPECT_THAT(screen(), Not(HasSubstr("Bia")));
    leave();
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
