#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "text/strings.h"

namespace quelmar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

constexpr std::string_view attachments = R"(c:\anexos)";

TEST_F(RealAccount, AReceivedLetterIsReadInUtf8AndItsAttachmentSavedAsSent) {
    const auto shown = (home.root() / "shown").string();
    set("LEITOR", makeProgram("reader", text::concat(R"(cp "$1" )", shown)));
    set("DIRANEXO", attachments);
    ASSERT_TRUE(home.files().makeFolders(attachments));
    dovecot.deliver("From: =?utf-8?q?Jo=C3=A3o?= <joao@x.br>\r\nTo: ana@exemplo.br\r\nSubject: Fotos\r\n"
                    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                    "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n"
                    "\r\nVai a foto do cora=\r\n=E7=E3o.\r\n--b\r\n"
                    "Content-Type: image/jpeg; name=\"..\\foto.jpg\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                    "/9j/AA0KAP8=\r\n--b--\r\n");
    storePasswords();
    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() == 1; }));

    answer("Qual sua opção?", "f");
    answer("João                          Fotos", "Return");
    answer("foto.jpg", "l");
    EXPECT_TRUE(eventually([&] { return home.files().exists(shown); }));
    EXPECT_EQ(home.read(shown), "Vai a foto do coração.");
    press("Down l");
    answer("Pretendo gravar foto.jpg", "Return");
    EXPECT_TRUE(eventually([&] { return home.files().exists(platform::joinPath(attachments, "foto.jpg")); }));
    EXPECT_EQ(home.read(platform::joinPath(attachments, "foto.jpg")), std::string("\xff\xd8\xff\0\r\n\0\xff", 8));
    press("Escape");
    see("Folheamento de cartas recebidas");
    EXPECT_THAT(home.list(inbox), ElementsAre(EndsWith("M.qel")));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
