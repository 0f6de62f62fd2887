/*
 * Keys are queued on the fake desktop, generateBulkLetters consumes them as answers to its
 * questions, and the tests then inspect what was said and the files in the outbox. The answers
 * come in the order of the questions: address file, text file, subject, then attachments. Files
 * must exist before the call, since the answers name them.
 */
#include "mail/compose/bulk_letters.h"
#include "tests/mail/compose/compose_fixture.h"

#include <filesystem>

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using namespace testing;

constexpr Key enter = Key::Enter;

using BulkLettersTest = test::ComposeFixture;

TEST_F(BulkLettersTest, GreetsEachPersonInALetterOfTheirOwn) {
    // Only three of these lines give a letter. The byte order mark, the section heading, the blank
    // line and the line without an address must not, and the nickname before "=" must stay out of
    // the greeting.
    home.write("c:/mulheres.ini",
               "\xEF\xBB\xBF\"Zoé\" <zoe@x>\n[APELIDOS]\n\n\"Sem\" endereço\nbia=\"Reis, Bia \\\"Nina\\\"\" <bia@x>\n"
               "\"Олег Кузнецов 🌸\" <oleg@x>\n");
    home.write("texto.doc", "Até já\n"_l1);
    home.write("a.pdf", "PDF");
    home.write(inOutbox("2.CPR"), "older");
    client().greeting = "Olá"_l1;
    // No file is called "nada", so each file question is asked a second time before it gets a
    // usable name.
    desktop.type("nada", enter, "c:/mulheres.ini", enter, "nada", enter, "texto.doc", enter, "Convite", enter);
    desktop.type('s', "a.pdf", enter, 'n');
    generateBulkLetters(client());

    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZARQAPL), says(Message::QZTXTNAO), says(Message::QZSEMDES),
                                       EndsWith("|3|Cartas geradas")));
    // The older 2.CPR keeps its number, so the three new letters take 1, 3 and 4, and 3.CPR is the
    // second person's.
    EXPECT_THAT(home.list(outbox), ElementsAre("1.CPR", "2.CPR", "3.CPR", "4.CPR"));
    const auto first = test::readBack(home.read(inOutbox("1.CPR")));
    EXPECT_EQ(first.text, "    Olá Zoé:\n\nAté já");
    const auto last = test::readBack(home.read(inOutbox("3.CPR")));
    EXPECT_THAT(last.messageId, AllOf(EndsWith("@exemplo.br>"), Not(first.messageId)));
    EXPECT_EQ(last.text, "    Olá Reis, Bia \"Nina\":\n\nAté já");
    EXPECT_THAT(last.to, ElementsAre("Reis, Bia \"Nina\" <bia@x>"));
    EXPECT_EQ(last.subject, "Convite");
    EXPECT_THAT(last.partBytes, ElementsAre("PDF"));
    // A name beyond Latin-1 keeps its characters in the letter, and is said in Latin-1.
    const auto beyond = test::readBack(home.read(inOutbox("4.CPR")));
    EXPECT_THAT(beyond.to, ElementsAre("Олег Кузнецов 🌸 <oleg@x>"));
    EXPECT_EQ(beyond.text, "    Olá Олег Кузнецов 🌸:\n\nAté já");
}

TEST_F(BulkLettersTest, HtmlGoesAsItIsWhileItCan) {
    home.write("homens.ini", "caio@x\n");
    // takePrepared expects exactly one file and removes it, so each run starts with an empty
    // outbox.
    const auto generate = [&](std::string_view html) {
        home.write("a.html", html);
        desktop.type("homens.ini", enter, "a.html", enter, enter, 's', enter, 'n');
        generateBulkLetters(client());
        return takePrepared();
    };
    EXPECT_THAT(generate("<a x=1>\n"), EndsWith("Reply-To: \"Ana Lima\" <ana@exemplo.br>\r\nMIME-Version: 1.0\r\n"
                                                "Content-Type: text/html\r\n\r\n<a x=1>\r\n.\r\n"));
    // A lone dot can't go as it is.
    for (const auto& html : {std::string("<p>é\n"), std::string(1000, 'x') + "\n", std::string("<a x=1>\n.\n")})
        EXPECT_EQ(test::readBack(generate(html)).text, html);
}

TEST_F(BulkLettersTest, CountsNoLetterThatWasNotWritten) {
    home.write("lista", "a@x\nb@x\n");
    desktop.type("lista", enter, "lista", enter, enter, 'n');
    // With the outbox gone no letter can be written, so the last thing said must be the failure
    // and not a count.
    std::filesystem::remove(home.files().nativePath(outbox));
    generateBulkLetters(client());
    EXPECT_THAT(desktop.heard(), EndsWith(std::string(getMessageText(Message::QZFALESP))));
}

} // namespace
} // namespace quelmar::mail
