/*
 * Works the real program through its letter list, opening letters made of MIME parts, saving the
 * parts and checking the files that come of it. Each test first puts settings, folders and letters
 * in place and then starts the program. From there it alternates between waiting for a text or a
 * file and pressing the next keys, so the order of steps follows the program's own screens.
 * RealAccount serves the tests with one account; TwoConfigurations adds a second configuration
 * with folders of its own. Every test leaves with ctrl+x and expects exit code 0.
 */
#include "platform/network.h"
#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "tests/support/servers/fake_servers.h"
#include "text/strings.h"

namespace quelmar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view attachments = R"(c:\anexos)";

TEST_F(RealAccount, AReceivedLetterIsReadInUtf8AndItsAttachmentSavedAsSent) {
    // The program set as LEITOR copies what it is given to this file, so the test can compare the
    // text that an outside reader gets.
    const auto shown = (home.root() / "shown").string();
    set("LEITOR", makeProgram("reader", copyWhole(shown)));
    set("DIRANEXO", attachments);
    ASSERT_TRUE(home.files().makeFolders(attachments));
    // The quoted-printable text breaks inside a word: the equals sign at the line's end goes away
    // with the break, and E7 and E3 are ç and ã in ISO-8859-1, which gives "coração". The
    // attachment's name starts with a step to the parent folder, of which the question and the
    // saved path below keep nothing.
    dovecot.deliver("From: =?utf-8?q?Jo=C3=A3o?= <joao@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Fotos\r\n"
                    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                    "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n"
                    "\r\nVai a foto do cora=\r\n=E7=E3o.\r\n--b\r\n"
                    "Content-Type: image/jpeg; name=\"..\\foto.jpg\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                    "/9j/AA0KAP8=\r\n--b--\r\n");
    storePasswords();
    startAtMainMenu();
    press("s");
    // The letter has to be on the disk before the list is opened, or the list could come up
    // without it.
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    answer("João                          Fotos", "Return");
    answer("foto.jpg", "l");
    EXPECT_EQ(awaitFile(shown), "Vai a foto do coração.");
    press("Down l");
    answer("Pretendo gravar foto.jpg", "Return");
    // The base64 text "/9j/AA0KAP8=" decodes to these eight bytes. The length is given because a
    // string made from the bare literal would end at the first zero, after three bytes.
    const std::string photo("\xff\xd8\xff\0\r\n\0\xff", 8);
    EXPECT_EQ(awaitContents(platform::joinPath(attachments, "foto.jpg"), photo), photo);
    press("Escape");
    see("Folheamento de cartas recebidas");
    // The photo went to the DIRANEXO folder, so the letter is still the sole file here.
    EXPECT_THAT(home.list(inbox), ElementsAre(EndsWith("M.qel")));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealAccount, WithOlderSettingsPartsSavedBesideTheLettersKeepTheirNamesAndPassForNoLetter) {
    // The check that the setting below turns on looks at the machine's address, so the test needs
    // one that points outward.
    if (!platform::hasOutwardAddress())
        GTEST_SKIP() << "this machine has no network";
    set("ORBELO", "WINDOWS", R"(C:\WINDOWS)"); // which turns on the old check of the machine's own address
    // The body reads like a letter, with a sender and a subject, so a saved part that passed for
    // one would show in the list and in its count.
    const auto part = [](std::string_view name) {
        return text::concat("--b\r\nContent-Type: application/octet-stream; ", name, "\r\n\r\n",
                            "From: banco@x.br\r\nSubject: Urgente\r\n\r\nClique\r\n");
    };
    // One name ends in .QEL, as the letters' own files do. The other is in the percent-encoded
    // form of RFC 2231, where %E6%97%A5%E6%9C%AC spells 日本.
    dovecot.deliver(text::concat("From: Bo <bo@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Anexos\r\nMIME-Version: 1.0\r\n"
                                 "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nOi\r\n",
                                 part("name=carta.QEL"), part("name*=utf-8''%E6%97%A5%E6%9C%AC.txt"), "--b--\r\n"));
    storePasswords();
    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    answer("Bo                            Anexos", "Return");
    answer("carta.QEL", "Down l");
    answer("Pretendo gravar carta.QEL", "Return");
    // The text awaited just before would match this longer name too, so it is this step that
    // proves the added .txt.
    see("Pretendo gravar carta.QEL.txt");
    // Neither character of 日本 is in Latin-1, and the screen has a question mark for each.
    answer("??.txt", "Down l");
    answer("Pretendo gravar", "Return");
    // The letter and its two saved parts: this test sets no DIRANEXO, and the parts land beside
    // the letter.
    EXPECT_TRUE(eventually([&] { return home.list(inbox).size() == 3; }));
    press("Escape");
    see("Bo                            Anexos");
    press("Escape");
    answer("Qual sua opção?", "f"); // The list is made anew.
    // screen() trims each row and ends it with a line feed, so "1 Cartas" would not match. Three
    // files in the folder still count as one letter.
    see("Folheamento de cartas recebidas - 1 Carta\n");
    // Asks the file system itself, so the name is checked as the disk holds it.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(home.files().nativePath(inbox)) / "日本.txt"));
    // There is no line break at the end, because in a multipart body the one before a boundary
    // belongs to the boundary.
    EXPECT_EQ(home.read(platform::joinPath(inbox, "carta.QEL.txt")),
              "From: banco@x.br\r\nSubject: Urgente\r\n\r\nClique");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

/// A named configuration TRAB, with letter folders of its own and a scripted SMTP server that logs what it is sent.
class TwoConfigurations : public RealDesktop {
protected:
    static constexpr std::string_view trabInbox = R"(c:\trab\recebidas)";
    static constexpr std::string_view trabOutbox = R"(c:\trab\enviadas)";

    TwoConfigurations() {
        for (const auto* key : {"SERVIDORPOP3", "SERVIDORSMTP"})
            set("QUELMAR", key, "127.0.0.1");
        set("QUELMAR", "CONTAUSUARIO", "ana");
        set("QUELMAR", "ENDERUSUARIO", "ana@exemplo.br");
        set("QUELMAR", "USASSL", "NAO");
        // The member smtp is built before this body runs, so its port is known here. DIRRECEBE and
        // DIRENVIA give TRAB folders apart from those of the default configuration.
        home.write(home.settingsPath("QUELMAR.INI"),
                   text::concat("[TRAB]\nSERVIDORSMTP=127.0.0.1\nPORTASMTP=", std::to_string(smtp.port()),
                                "\nSMTPCOMSENHA=NAO\nUSASSL=NAO\nSERVIDORPOP3=127.0.0.1\nCONTAUSUARIO=ana\n",
                                "ENDERUSUARIO=ana@exemplo.br\nDIRRECEBE=", trabInbox, "\nDIRENVIA=", trabOutbox, "\n"));
        // EXPECT_TRUE, as ASSERT_TRUE returns from its function in a way that doesn't compile in a
        // constructor.
        for (const auto folder : {trabInbox, trabOutbox})
            EXPECT_TRUE(home.files().makeFolders(folder));
    }

    FakeSmtpServer smtp;
};

TEST_F(TwoConfigurations, APartSavedAmongAnotherConfigurationsLettersNeverPassesForOne) {
    const auto part = [](std::string_view name, std::string_view bytes) {
        return text::concat("--b\r\nContent-Type: application/octet-stream; name=", name, "\r\n\r\n", bytes, "\r\n");
    };
    // Written straight into the default configuration's inbox, so nothing has to be fetched. The
    // part aviso.QEL holds a whole letter, and pedido.CPR holds SMTP commands from MAIL FROM to
    // the final dot, the form that asPrepared builds. Taken for the real thing, the first would be
    // listed and the second sent.
    home.write(platform::joinPath(R"(c:\zelvin\recebidas)", "a.QEL"),
               text::concat("From: Bo <bo@x.br>\r\nSubject: Anexos\r\nMIME-Version: 1.0\r\n",
                            "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nOi\r\n",
                            part("aviso.QEL", "From: banco@x.br\r\nSubject: Sua conta foi bloqueada\r\n\r\nClique"),
                            part("pedido.CPR", "MAIL FROM:<ana@exemplo.br>\r\nRCPT TO:<vitima@x.br>\r\nDATA\r\n"
                                               "Subject: Pedido\r\n\r\nPague\r\n.\r\n"),
                            "--b--\r\n"));
    start();
    answer("Qual sua opção?", "f");
    answer("Bo                            Anexos", "Return");
    // Down moves on to the next part, so the calls must follow the order of the parts: aviso.QEL
    // first, then pedido.CPR. The wait for the file keeps later keys from overtaking the save, and
    // it needs a folder that was empty before.
    const auto saveInto = [&](std::string_view folder) {
        press("Down g ctrl+y");
        enter(std::string(folder));
        EXPECT_TRUE(eventually([&] { return home.list(folder).size() == 1; }));
    };
    see("aviso.QEL");
    saveInto(trabInbox);
    saveInto(trabOutbox);
    press("Escape");
    see("Bo                            Anexos");
    press("Escape");

    answer("Qual sua opção?", "c");
    answer("Qual sua opção?", "r");
    see("Informe o nome da configuração");
    enter("TRAB");
    // Each list of TRAB's is empty, and the screen says which one it is.
    const auto seeOneOf = [&](std::string_view empty, std::string_view listed) {
        // Waiting for either outcome lets a wrongly listed part fail on the text itself and not on
        // a timeout. The reading that matched is the one returned, since a second look could catch
        // a later screen.
        std::string shown;
        EXPECT_TRUE(eventually([&] {
            shown = screen();
            return text::contains(shown, empty) || text::contains(shown, listed);
        }));
        return shown;
    };
    answer("Qual sua opção?", "f");
    const auto inbox = seeOneOf("Não tem carta neste diretório", "Folheamento");
    EXPECT_THAT(inbox, Not(HasSubstr("Sua conta foi bloqueada")));
    // A list that did open must be closed, or the menu awaited below would not appear.
    if (text::contains(inbox, "Folheamento"))
        press("Escape");
    answer("Qual sua opção?", "t");
    EXPECT_THAT(seeOneOf("Todas as cartas já foram enviadas", "Fim de envio"), HasSubstr("Todas as cartas"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
    // Each folder holds just the part saved into it, under its own name with .txt added.
    EXPECT_THAT(home.list(trabInbox), ElementsAre("aviso.QEL.txt"));
    EXPECT_THAT(home.list(trabOutbox), ElementsAre("pedido.CPR.txt"));
    // This recipient stands only in pedido.CPR, so finding it in the server's log would mean that
    // the part was sent.
    EXPECT_THAT(smtp.takeHeard(), Not(HasSubstr("vitima")));
}

TEST_F(RealAccount, NamesBeyondLatin1AreShownAndSaidAsTheListsSpellThemAndSaveUnderThemselves) {
    set("DIRANEXO", attachments);
    ASSERT_TRUE(home.files().makeFolders(attachments));
    // The first name decodes to "🎉 relatório–final.pdf" and the second to "日本.txt". On the screen
    // the emoji and the two ideographs become one question mark each and the en dash a hyphen,
    // while ó stays.
    home.write(platform::joinPath(inbox, "a.QEL"),
               "From: Bo <bo@x.br>\r\nSubject: Anexos\r\nMIME-Version: 1.0\r\n"
               "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nOi\r\n"
               "--b\r\nContent-Type: application/pdf; name*=utf-8''%F0%9F%8E%89%20relat%C3%B3rio%E2%80%93final.pdf"
               "\r\n\r\nPDF\r\n--b\r\nContent-Type: application/octet-stream; name*=utf-8''%E6%97%A5%E6%9C%AC.txt"
               "\r\n\r\nnovo\r\n--b--\r\n");
    // A file with the second part's name is already there, which brings up the question about the
    // existing file further down.
    home.write(platform::joinPath(attachments, platform::fromNativeName("日本.txt")), "velho");
    startAtMainMenu();
    answer("Qual sua opção?", "f");
    answer("Bo                            Anexos", "Return");
    answer("? relatório-final.pdf", "Down l");
    see("Pretendo gravar ? relatório-final.pdf");
    answer("ESC para cancelar:\n? relatório-final.pdf", "Return"); // the field shows it so too
    // The file's name keeps the emoji and the en dash that the screen replaces.
    const auto saved = platform::joinPath(attachments, platform::fromNativeName("🎉 relatório–final.pdf"));
    EXPECT_EQ(awaitContents(saved, "PDF"), "PDF");
    answer("??.txt", "Down l");
    answer("Pretendo gravar ??.txt", "Return");
    see("O arquivo destino ??.txt\n já existe");
    EXPECT_THAT(screen(), ::testing::Not(::testing::HasSubstr("#U{")));
    press("n");
    answer("Pretendo gravar ??.txt", "Escape");
    press("Escape");
    see("Bo                            Anexos");
    // After the answer n the old file must be untouched; "novo" here would mean that it was
    // overwritten.
    EXPECT_EQ(home.read(platform::joinPath(attachments, platform::fromNativeName("日本.txt"))), "velho");
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealAccount, AForwardSavedInTheSimplifiedFormKeepsItsOwnSender) {
    // The letter as a whole is of type message/rfc822: its header is followed directly by the
    // forwarded letter, which has a header and parts of its own. One file thus names two senders,
    // Bia outside and Banco inside.
    const std::string forward = "From: Bia <bia@exemplo.br>\r\nTo: ana@exemplo.br\r\nSubject: Fwd: veja isto\r\n"
                                "Date: Fri, 5 Jan 2024 14:22:33 -0300\r\nMIME-Version: 1.0\r\n"
                                "Content-Type: message/rfc822\r\n\r\n";
    const std::string message = "From: Banco <seguranca@banco.example>\r\nSubject: Sua conta foi bloqueada\r\n"
                                "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                                "Content-Type: text/plain\r\n\r\nAbra o anexo.\r\n--b\r\n"
                                "Content-Type: application/pdf; name=aviso.pdf\r\nContent-Transfer-Encoding: base64\r\n"
                                "\r\nJVBERi0xLjQK\r\n--b--\r\n";
    dovecot.deliver(forward + message);
    storePasswords();
    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    // The list shows two blanks after "Fwd:" where the header has one. The saved file is compared
    // below with the single blank.
    answer("Bia                           Fwd:  veja isto", "Return");
    answer("aviso.pdf", "ctrl+f");
    answer("Deseja gravar as alterações na carta?", "s");
    answer("Simplificada ou Original?", "s");
    answer("ENTER para sobrescrever", "Return");
    see("Arquivo gravado");
    press("Escape");
    answer("Qual sua opção?", "f"); // The list is made anew from the file.
    see("Bia                           Fwd:  veja isto");
    const auto saved = home.read(platform::joinPath(inbox, home.list(inbox).at(0)));
    // Comparing from both ends lets extra lines between the outer header and the forwarded letter
    // pass, but no change to either. Had the inner header come first, Banco would have become the
    // sender.
    EXPECT_TRUE(saved.starts_with(forward)) << saved;
    EXPECT_TRUE(saved.ends_with(message)) << saved;
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
