/*
 * Puts letters with awkward headers and encodings through the running program and compares what it
 * shows, saves and sends. Letters arrive through dovecot or are written straight into the inbox
 * folder, and small programs made by the tests take the place of the reader, browser and editor.
 * What a reader or browser was given is awaited in a file; what was sent is taken from the sink
 * and read back into its fields. Screen and bytes are checked apart, because the screen shows ?
 * for an emoji that the letter must keep. Settings and passwords have to be in place before the
 * program starts.
 */
#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "tests/mail/compose/read_back.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <gmock/gmock.h>

namespace quelmar::test {
namespace {

TEST_F(RealAccount, AForwardSentBareIsOpenedAndItsHeaderReadAsOtherProgramsReadIt) {
    const auto shown = (home.root() / "shown").string();
    set("LEITOR", makeProgram("reader", copyWhole(shown)));
    // The line of only a space and a tab after To continues that field and doesn't end the header,
    // so Cc and Date below it must still be found. The letter's whole body is another letter,
    // whose text has a Korean charset and must reach the reader as UTF-8.
    dovecot.deliver("From: =?utf-8?q?Jo=C3=A3o?= <joao@x.br>\r\nTo: ana@exemplo.br\r\n \t\r\n"
                    "Cc: =?UTF-8?Q?M=C3=A1rio?= <mario@x.br>\r\nDate: Sun, 3 Jan 07 08:09:10 -0200\r\n"
                    "Subject: Encaminhada\r\nMIME-Version: 1.0\r\nContent-Type: message/rfc822\r\n\r\n"
                    "From: Bia <bia@x.br>\r\nSubject: Dentro\r\nContent-Type: text/plain; charset=ks_c_5601-1987\r\n"
                    "Content-Transfer-Encoding: base64\r\n\r\nvcO9usXbIL7Is7sNCg==\r\n");
    storePasswords();
    startAtMainMenu();
    press("s");
    // Receiving goes on while the test runs, so the letter is awaited; at(0) further down relies
    // on there being one.
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    // The list pads the sender's name to a column, so the run of spaces is part of what must
    // match.
    answer("João                          Encaminhada", "Return");
    EXPECT_EQ(awaitFile(shown), "시스템 안내\r\n");

    ASSERT_TRUE(eventually([&] { return home.list(inbox).at(0).ends_with("M.qel"); })); // back from the reader

    press("p");
    see("Cc                       :Mário <mario@x.br>");
    // The weekday comes from the date and not from the letter: it says Sun, but 3 January 2007 was
    // a Wednesday. The year 07 is read as 2007, and the seconds are dropped.
    see("Date                     :Quarta, 3 de Janeiro de 2007 08:09");
    press("Escape");
    see("Folheamento de cartas recebidas");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealAccount, ACarelessForwardOfAForwardIsOpenedDownToItsParts) {
    const auto shown = (home.root() / "shown").string();
    set("LEITOR", makeProgram("reader", copyWhole(shown)));
    set("DIRANEXO", R"(c:\anexos)");
    ASSERT_TRUE(home.files().makeFolders(R"(c:\anexos)"));
    // Its subject has quotes of its own, the innermost multipart a comment before its boundary, the text no empty
    // line after its header, and the PDF no ";" before its name.
    dovecot.deliver("From: Ana <ana@x.br>\r\nTo: ana@exemplo.br\r\nSubject: ele disse \"sim\"\r\nMIME-Version: 1.0\r\n"
                    "Content-Type: message/rfc822\r\n\r\nFrom: Bia <bia@x.br>\r\nSubject: Fwd: fatura\r\n"
                    "Content-Type: message/rfc822\r\n\r\nFrom: Caio <caio@x.br>\r\nSubject: fatura\r\n"
                    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; (feito a mao) boundary=\"cc\"\r\n\r\n"
                    "--cc\r\nContent-Type: text/plain; charset=utf-8\r\nSegue a fatura.\r\n--cc\r\n"
                    "Content-Type: application/pdf name=\"fatura.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                    "JVBERi0xLjQK\r\n--cc--\r\n");
    storePasswords();
    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    answer(R"(Ana                           ele disse "sim")", "Return");
    answer("fatura.pdf", "l");
    // With no empty line after the part's header, the first line that isn't a field has to start
    // the text. The line break before the next boundary belongs to the boundary, so the text ends
    // without one.
    EXPECT_EQ(awaitFile(shown), "Segue a fatura.");
    press("Down l");
    answer("Pretendo gravar fatura.pdf", "Return");
    EXPECT_EQ(awaitContents(R"(c:\anexos\fatura.pdf)", "%PDF-1.4\n"), "%PDF-1.4\n");
    press("Escape");
    see("Folheamento de cartas recebidas");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealAccount, ALetterIsShownByItsOwnTypeItsFirstSenderAndTheWordsOfTheName) {
    const auto shown = (home.root() / "shown").string();
    set("LEITORHTML", makeProgram("browser", copyWhole(shown)));
    // The boundary and the type parameter speak of a multipart, yet the letter is text/html and
    // must be opened as one. From and Subject occur twice, and the first of each counts. No
    // transfer encoding is named, so =E0 in the body must stay as it is.
    dovecot.deliver("From: \"Reis, Ana \\\"Nina\\\"\" <reis@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Festa\r\n"
                    "MIME-Version: 1.0\r\n"
                    "Content-Type: text/html; boundary=\"x\"; charset=\"UTF-8\"; type=\"multipart/alternative\"\r\n"
                    "From: \"Should be Ignored\" <test@test.com>\r\nSubject: Falso\r\n\r\n"
                    "<p>Vem =E0 festa?</p>\r\n");
    storePasswords();
    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    answer(R"(Reis, Ana "Nina"              Festa)", "Return");
    EXPECT_THAT(awaitFile(shown), ::testing::HasSubstr("<p>Vem =E0 festa?</p>"));
    ASSERT_TRUE(eventually([&] { return home.list(inbox).at(0).ends_with("M.qel"); })); // back from the browser

    press("p");
    // The backslashes of the quoted name are gone, while its outer quotes stay; the list above
    // shows the name without those too.
    see(R"(From                     :"Reis, Ana "Nina"" <reis@x.br>)");
    see("Content type             :text/html");
    press("Escape");
    see("Folheamento de cartas recebidas");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealAccount, ALongOwnNameAndAnEditedReplyGoOutWithinTheLinesInTheCorrespondentsWords) {
    set("NOMEUSUARIO", "Maria José da Conceição Oliveira dos Santos"_l1);
    set("EDITOR", makeProgram("editor", "exit 0"));
    home.write(platform::joinPath(inbox, "a.QEL"),
               "From: =?UTF-8?Q?Bia_=F0=9F=8C=B8?= <bia@x.br>\r\nTo: ana@exemplo.br\r\n"
               "Subject: =?UTF-8?Q?Festa_=F0=9F=8E=89_hoje?=\r\n\r\nVem?\r\n");
    storePasswords();
    startAtMainMenu();
    answer("Qual sua opção?", "f");
    // The emoji appears as ? here. The subject is then edited through this form, and the check of
    // the sent subject shows that the original character survived.
    answer("Festa ? hoje", "r");
    answer("Confirma destino (s/n) ?", "s");
    answer("Tecle ENTER para fechar a carta", "s");
    see("Festa ? hoje");
    press("End");
    type(" até já");
    answer(" até já", "Return");
    press("d");
    see("<bia@x.br>");
    press("End Left BackSpace BackSpace BackSpace BackSpace BackSpace");
    type("@y.br");
    answer("<bia@y.br", "Return");
    press("c");
    see("Digite os endereços eletrônicos para os carbonos");
    // Too long for one header line together with its address, so the name must come back in one
    // piece after folding.
    enter("Ana Conceição Albuquerque de Vasconcelos Figueiredo Magalhães <ana@x.br>");
    press("Return");
    answer("1 Carta carbono", "Return");
    see("Carta preparada para envio");
    press("Escape");
    answer("Qual sua opção?", "t");
    ASSERT_TRUE(eventually([&] { return sink.letters().size() == 1; })) << screen();
    const auto sent = readBack(asPrepared(sink.letters().at(0)));
    EXPECT_THAT(sent.from, ::testing::ElementsAre("Maria José da Conceição Oliveira dos Santos <ana@exemplo.br>"));
    EXPECT_THAT(sent.replyTo, ::testing::ElementsAre("Maria José da Conceição Oliveira dos Santos <ana@exemplo.br>"));
    EXPECT_THAT(sent.to, ::testing::ElementsAre("Bia 🌸 <bia@y.br>"));
    EXPECT_THAT(sent.cc,
                ::testing::ElementsAre("Ana Conceição Albuquerque de Vasconcelos Figueiredo Magalhães <ana@x.br>"));
    EXPECT_EQ(sent.subject, "Re: Festa 🎉 hoje até já");
    answer("Fim de envio", "ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealAccount, ANameSavedFromALetterGoesOutInItsOwnWordsAndTheBookStaysReadable) {
    constexpr std::string_view book = R"(c:\zelvin\apelidos.ini)";
    // The book starts in Latin-1, which has no emoji. Saving Bia's name must therefore turn the
    // whole file into UTF-8, the older entry included, as the comparison at the end checks.
    home.write(book, "[APELIDOS]\r\nzé=\"José Luz\" <ze@x.br>\r\n"_l1);
    set("EDITOR", makeProgram("editor", "echo Vem sim > \"$1\""));
    dovecot.deliver(
        "From: =?UTF-8?Q?Bia_=F0=9F=8C=B8?= <bia@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Festa\r\n\r\nVem?\r\n");
    storePasswords();
    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    answer("Bia ?                         Festa", "s");
    see("\"Bia ?\" <bia@x.br>");
    // Clears the field first, so that the nickname is just "bia" and *bia finds it later.
    press("ctrl+y");
    enter("bia");
    see("OK");
    press("Escape");
    answer("Qual sua opção?", "e");
    see("Qual o endereço eletrônico do destinatário?");
    enter("*bia");
    answer("Confirma destino (s/n) ?", "s");
    see("Qual o assunto da carta ?");
    enter("Festa");
    answer("Qual o nome do arquivo de texto a mandar ?", "Return");
    answer("quer teclar agora ?", "s");
    // The editor runs as a program of its own and must be done with the file before the next key
    // is pressed.
    awaitOutsidePrograms();
    answer("Tecle ENTER para fechar a carta", "Return");
    answer("Carta preparada para envio", "t");
    ASSERT_TRUE(eventually([&] { return sink.letters().size() == 1; })) << screen();
    const auto delivered = asPrepared(sink.letters().at(0));
    const auto sent = readBack(delivered);
    EXPECT_THAT(sent.to, ::testing::ElementsAre("Bia 🌸 <bia@x.br>"));
    // Only the header is measured, up to the first empty line. A line with an encoded word may
    // have 76 characters and others 78, the limits of the mail standards. The lines are views into
    // `delivered`, which has to stay alive during the loop.
    for (const auto line : text::splitLines(std::string_view(delivered).substr(0, delivered.find("\r\n\r\n"))))
        EXPECT_LE(line.size(), text::contains(line, "=?") ? 76 : 78) << line;

    const auto written = home.read(book);
    EXPECT_TRUE(text::isValidUtf8(written));
    EXPECT_EQ(written, "[APELIDOS]\r\nzé=\"José Luz\" <ze@x.br>\r\nbia=\"Bia 🌸\" <bia@x.br>\r\n");
    answer("Fim de envio", "ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
