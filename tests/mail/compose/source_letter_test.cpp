/*
 * Composes replies, forwards and edits from an existing letter and checks what is carried over
 * from it: addresses, subject, quoted text and parts. A source letter is written to the inbox,
 * listed and handed to composeLetter with the kind of composing wanted; an edit takes its source
 * from the outbox instead. The keys must be queued before that call, and the result is taken from
 * the outbox afterwards. Many cases use characters beyond Latin-1, which the screen cannot show
 * but the letter must keep.
 */
#include "mail/compose/compose.h"
#include "tests/mail/compose/compose_fixture.h"
#include "tests/support/full_disk.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using namespace testing;

constexpr Key enter = Key::Enter;

// The header is left open: there is no blank line at its end, so what a test appends either adds
// fields, such as Content-Type, or starts with a line feed to begin the body. The comma in the
// sender's name is encoded, which keeps it from separating two addresses.
constexpr std::string_view head = "From: =?utf-8?Q?Reis=2C_Bia?= <bia@x>\n"
                                  "Reply-To: lista@x, dono@x\n"
                                  "To: ana@exemplo.br, \"Lins, Caio\" <caio@x>\n"
                                  "Cc: =?utf-8?Q?D=C3=B3ra?= <dora@x>\n"
                                  "Subject: Festa\n";

class SourceLetterTest : public test::ComposeFixture {
protected:
    void composeFrom(std::string_view content, ComposeKind kind) {
        composeFromLetter(text::concat(head, content), kind);
    }

    // Each call overwrites the same file, so the list holds one letter and index 0 is the right
    // one even when a test composes several times. The list is made after the write because it has
    // to find the file. Whatever the outcome, no temporary file may remain.
    void composeFromLetter(std::string_view bytes, ComposeKind kind) {
        home.write(platform::joinPath(inbox, "1.QEL"), bytes);
        LetterList letters(home.files(), inbox, LetterKind::Received);
        composeLetter(client(), kind, letters, 0, LetterKind::Received);
        EXPECT_THAT(home.list(home.files().temporaryDirectory()), IsEmpty());
    }

    test::ReadBack made(std::string_view content, ComposeKind kind) {
        composeFrom(content, kind);
        return test::readBack(takePrepared());
    }

    /// Tells the subject that the list then shows.
    std::string editPrepared() {
        LetterList letters(home.files(), outbox, LetterKind::Prepared);
        composeLetter(client(), ComposeKind::EditPrepared, letters, 0, LetterKind::Prepared);
        // The edited letter must replace the old one, not stand beside it, and the list entry must
        // name the file that is now there.
        EXPECT_THAT(home.list(outbox), ElementsAre(letters[0].letter->fileName));
        return letters[0].letter->subject;
    }
};

TEST_F(SourceLetterTest, AReplyQuotesTheTextBelowTheSignature) {
    set("ASSINATURA", "c:/assinatura.txt");
    home.write("c:/assinatura.txt", "Ana\n");
    desktop.type('s', 'n', 's', enter);
    const auto letter = made("Content-Type: text/plain; charset=utf-8\n\nVocê vem? 🎉\n", ComposeKind::ReplyToSender);
    EXPECT_THAT(letter.to, ElementsAre("Reis, Bia <bia@x>"));
    // A reply to the sender goes to the From address even though the source has a Reply-To field.
    // A reply to all uses Reply-To, as a later test shows.
    EXPECT_THAT(letter.envelope, ElementsAre("bia@x"));
    EXPECT_EQ(letter.subject, "Re: Festa");
    EXPECT_THAT(letter.text, AllOf(StartsWith("Olá!\n\nAna\n\n-----Mensagem original-----\n"),
                                   HasSubstr("\nAssunto: Festa\n\n"), EndsWith("\n\nVocê vem? 🎉\n")));
}

TEST_F(SourceLetterTest, APrefixedSubjectGetsOneBlankAfterEachPrefixAndANameStaysWhole) {
    // The name holds raw Latin-1 bytes, a comma and escaped quotes. Any of them could break it
    // apart or garble it on its way into the new To field and the quoted header.
    const auto original = "From: \"Concei\xE7\xE3o, Ana \\\"Nina\\\"\" <ana@x>\nTo: eu@x\nSubject: Re: Festa junina\n"
                          "Date: Mon, 8 Jan 2024 14:22:33 -0300\n\nVem?\n";
    // One paragraph of 8 x 57 = 456 characters without a line end. It has to be broken up for
    // sending, since readBack refuses quoted-printable lines over 76, and still read back as it
    // was typed.
    typed = text::replaceAll(std::string(8, '#'), "#", "Você vem à festa junina? Haverá pé-de-moleque e quentão. ");
    desktop.type('s', enter);
    composeFromLetter(original, ComposeKind::ReplyToSender);
    const auto reply = test::readBack(takePrepared());
    EXPECT_THAT(desktop.heard(), HasSubstr("|\"Concei\xE7\xE3o, Ana \"Nina\"\" <ana@x>|"));
    EXPECT_THAT(reply.to, ElementsAre("Conceição, Ana \"Nina\" <ana@x>"));
    // The new prefix is put before the one already there; the two are not merged.
    EXPECT_EQ(reply.subject, "Re: Re: Festa junina");
    EXPECT_THAT(reply.text, AllOf(StartsWith(typed), HasSubstr("\nDe: \"Conceição, Ana \"Nina\"\" <ana@x>\n"),
                                  HasSubstr("\nAssunto: Re: Festa junina\n")));

    for (const auto kind : {ComposeKind::ForwardQuoted, ComposeKind::ForwardAttached}) {
        desktop.type("caio@x", enter, enter);
        composeFromLetter(original, kind);
        EXPECT_EQ(test::readBack(takePrepared()).subject, "En: Re: Festa junina");
    }
}

TEST_F(SourceLetterTest, AReplyOrForwardKeepsTheCorrespondentsWordsBeyondLatin1) {
    struct Case {
        std::string_view from, subject, name, subjectRead;
    };
    // The second case is windows-1252, where the bytes 93, 94 and 80 are curly quotes and the euro
    // sign. Read as Latin-1 they would be control characters.
    for (const auto& [from, subject, name, subjectRead] :
         {Case{"=?UTF-8?Q?Bia_=F0=9F=8C=B8?=", "=?UTF-8?Q?Festa_=F0=9F=8E=89_hoje?=", "Bia 🌸", "Festa 🎉 hoje"},
          Case{"=?windows-1252?Q?=93Z=E9=94?=", "=?windows-1252?Q?Pre=E7o:_=80_10?=", "“Zé”", "Preço: € 10"}}) {
        const auto original = text::concat("From: ", from, " <bia@x>\nTo: eu@x\nSubject: ", subject,
                                           "\nDate: Mon, 8 Jan 2024 14:22:33 -0300\n\nVem?\n");
        desktop.type('s', enter);
        composeFromLetter(original, ComposeKind::ReplyToSender);
        const auto reply = test::readBack(takePrepared());
        EXPECT_THAT(reply.to, ElementsAre(text::concat(name, " <bia@x>")));
        EXPECT_EQ(reply.subject, text::concat("Re: ", subjectRead));
        EXPECT_THAT(reply.text, AllOf(HasSubstr(text::concat("\nDe: ", name, " <bia@x>\n")),
                                      HasSubstr(text::concat("\nAssunto: ", subjectRead, "\n"))));
        for (const auto kind : {ComposeKind::ForwardQuoted, ComposeKind::ForwardAttached}) {
            desktop.type("caio@x", enter, enter);
            composeFromLetter(original, kind);
            EXPECT_EQ(test::readBack(takePrepared()).subject, text::concat("En: ", subjectRead));
        }
    }
}

TEST_F(SourceLetterTest, AnEditedReplyKeepsTheCorrespondentsWordsThatTheUserLeftAsTheyWere) {
    struct Case {
        std::string_view from, subject, nameRead, subjectRead;
    };
    for (const auto& [from, subject, nameRead, subjectRead] :
         {Case{"=?UTF-8?Q?Bia_=F0=9F=8C=B8?=", "=?UTF-8?Q?Festa_=F0=9F=8E=89_hoje?=", "Bia 🌸", "Festa 🎉 hoje"},
          Case{"=?UTF-8?B?0J7Qu9C10LM=?=", "=?UTF-8?B?0J/RgNC40LLQtdGCINC40Lcg0JzQvtGB0LrQstGL?=", "Олег",
               "Привет из Москвы"}}) {
        const auto original = text::concat("From: ", from, " <bia@x>\nTo: eu@x\nSubject: ", subject, "\n\nVem?\n");
        // In the recipient field End stands after the closing bracket and Left goes before it, so
        // Backspace removes the x and bia@x becomes bia@y. The words around the changed part must
        // survive, although the field cannot show all of their characters.
        desktop.type('s', 's', Key::End, std::string(" ótimo"_l1), enter, 'd', Key::End, Key::Left, Key::Backspace, 'y',
                     enter, enter);
        composeFromLetter(original, ComposeKind::ReplyToSender);
        const auto reply = test::readBack(takePrepared());
        EXPECT_THAT(reply.to, ElementsAre(text::concat(nameRead, " <bia@y>")));
        EXPECT_EQ(reply.subject, text::concat("Re: ", subjectRead, " ótimo"));
    }
}

TEST_F(SourceLetterTest, AReplyToAllCanBePrunedOrGivenUp) {
    desktop.type('s', Key::Down, 'a', Key::CtrlA, 's', Key::Esc, 's', enter);
    const auto reply = made("\nOi\n", ComposeKind::Reply);
    // The Reply-To addresses take the place of bia@x, the sender. The user's own address, which
    // stands in the source's To field, is not among the recipients.
    EXPECT_THAT(reply.envelope, ElementsAre("lista@x", "dono@x", "caio@x", "dora@x"));
    EXPECT_THAT(reply.cc, Contains("Dóra <dora@x>"));

    desktop.type('s', Key::Esc);
    composeFrom("\nOi\n", ComposeKind::Reply);
    EXPECT_THAT(desktop.heard(), EndsWith("Desistiu..."));
}

TEST_F(SourceLetterTest, AForwardCarriesAllButTheQuotedText) {
    // Longer than the 998 bytes that readBack allows in a line, so the HTML part cannot be copied
    // as it stands: it must be encoded for sending and still decode to the same text.
    const std::string longLine(1200, 'x');
    desktop.type(enter, enter);
    const auto letter = made("Content-Type: multipart/mixed; boundary=a\n\n"
                             "--a\nContent-Type: multipart/alternative; boundary=b\n\n"
                             "--b\n\nTexto\n--b\nContent-Type: text/html\n\n" +
                                 longLine +
                                 "\n--b--\n"
                                 "--a\nContent-Type: message/rfc822\n\nSubject: Dentro\n\nOutro\n"
                                 "--a\nContent-Type: image/gif;\n name=a.gif\nContent-Transfer-Encoding: base64\n\n"
                                 "R0lG\n--a--\n",
                             ComposeKind::ForwardQuoted);
    EXPECT_THAT(letter.envelope, ElementsAre("bia@x"));
    EXPECT_THAT(letter.text, HasSubstr("\nTexto"));
    EXPECT_THAT(letter.partNames, ElementsAre("text/html", "message/rfc822", "image/gif a.gif"));
    // The line end before a boundary belongs to the boundary, so the inner message ends at Outro
    // without a line feed. R0lG is base64 for GIF.
    EXPECT_THAT(letter.partBytes, ElementsAre(longLine, "Subject: Dentro\n\nOutro", "GIF"));
}

TEST_F(SourceLetterTest, AForwardOfALetterWithoutPlainTextLosesNothing) {
    desktop.type(enter, enter);
    composeFrom("Content-Type: text/html\n\n<p>Oi", ComposeKind::ForwardQuoted);
    // Looks at the raw bytes: right after a boundary line, here one ending in a digit, the part
    // must follow with its own header and nothing added to it.
    EXPECT_THAT(takePrepared(), ContainsRegex("[0-9]\r\nContent-Type: text/html\r\n\r\n<p>Oi\r\n--"));
}

TEST_F(SourceLetterTest, AForwardOfABareMessageQuotesItsTextOrCarriesItWhole) {
    desktop.type(enter, enter);
    // The plain text inside the inner message can be quoted, so nothing is left to attach. The
    // second message holds only HTML and is therefore carried whole.
    const auto quoted = made("Content-Type: message/rfc822\n\nSubject: Dentro\n\nOutro\n", ComposeKind::ForwardQuoted);
    EXPECT_THAT(quoted.text, HasSubstr("\nOutro"));
    EXPECT_THAT(quoted.partNames, IsEmpty());

    desktop.type(enter, enter);
    const auto carried = made("Content-Type: message/rfc822\n\nSubject: Dentro\nContent-Type: text/html\n\n<p>Outro\n",
                              ComposeKind::ForwardQuoted);
    EXPECT_THAT(carried.partNames, ElementsAre("message/rfc822"));
    EXPECT_THAT(carried.partBytes, ElementsAre("Subject: Dentro\nContent-Type: text/html\n\n<p>Outro"));
}

TEST_F(SourceLetterTest, AForwardAsAttachmentSendsTheFile) {
    desktop.type("caio@x", enter, enter);
    const auto letter = made("\nOi\n", ComposeKind::ForwardAttached);
    EXPECT_EQ(letter.subject, "En: Festa");
    EXPECT_THAT(letter.text, StartsWith("Observação: mensagem anexa encaminhada.\n"));
    // The attached file is the source letter in full, header included, changed only in its line
    // ends.
    EXPECT_THAT(letter.partBytes, ElementsAre(text::replaceAll(text::concat(head, "\nOi\n"), "\n", "\r\n")));
    EXPECT_THAT(desktop.started, IsEmpty());
}

TEST_F(SourceLetterTest, AnEditChangesOnlyWhatTheUserDoes) {
    home.write("a.bin", "\x01\x02");
    // A character outside Latin-1 and two line feeds at the end, both of which have to survive
    // being written, sent to the editor and written again.
    typed = "中\n\n";
    desktop.type(enter, "Re: Re: [v2] fim", enter, enter, enter, 'c', "Mariana Sá <mariana@x>"_l1, enter, enter);
    desktop.type('o', "ana@x", enter, enter, 'p', 'a', "a.bin", enter, "sn", enter);
    composeLetter(client());
    // Read in place and not taken, because the letter must stay in the outbox to be edited.
    const auto before = test::readBack(home.read(inOutbox(home.list(outbox).at(0))));

    desktop.type('e', enter);
    EXPECT_THAT(editPrepared(), HasSubstr("fim"));
    const auto bytes = takePrepared();
    const auto after = test::readBack(bytes);
    EXPECT_THAT(after.envelope, ElementsAre("ana@exemplo.br", "mariana@x", "ana@x"));
    EXPECT_THAT(after.cc, ElementsAre("Mariana Sá <mariana@x>"));
    // The blind copy may appear in the envelope but not after DATA. The address mariana@x also
    // ends in ana@x, so the pattern asks for a character other than i before it.
    EXPECT_THAT(bytes.substr(bytes.find("DATA")), Not(ContainsRegex("[^i]ana@x")));
    EXPECT_EQ(after.subject, "Re: Re: [v2] fim");
    // The second edit puts the typed text in front of what the letter already held; the rest must
    // be unchanged.
    EXPECT_EQ(after.text, typed + before.text);
    EXPECT_THAT(after.partBytes, ElementsAre("\x01\x02"));
}

TEST_F(SourceLetterTest, AnEditKeepsTheCorrespondentsWordsBeyondLatin1) {
    home.write(inOutbox("1.CPR"), "MAIL FROM:<eu@x>\nRCPT TO:<bia@x>\nDATA\nTo: =?UTF-8?Q?Bia_=F0=9F=8C=B8?= <bia@x>\n"
                                  "Subject: =?UTF-8?Q?Re:_Festa_=F0=9F=8E=89_hoje?=\n\ntexto\n.\n");
    desktop.type('e', enter);
    editPrepared();
    const auto after = test::readBack(takePrepared());
    EXPECT_THAT(after.to, ElementsAre("Bia 🌸 <bia@x>"));
    EXPECT_EQ(after.subject, "Re: Festa 🎉 hoje");
}

TEST_F(SourceLetterTest, AnEditThatFailsKeepsTheOldLetter) {
    const auto old = text::concat("MAIL FROM:<a@x>\nRCPT TO:<b@x>\nDATA\nTo: b@x\nContent-Type: text/html\n\n<p>\n.\n");
    home.write(inOutbox("1.CPR"), old);
    std::optional<test::FullDisk> disk;
    // The disk fills once composing is under way, so the new letter fails to be written while the
    // old one is still in place. It is freed before the old file is compared.
    desktop.then([&] { disk.emplace(100); });
    desktop.type(enter);
    editPrepared();
    disk.reset();
    EXPECT_THAT(desktop.heard(), says(Message::QZNAOMAN));
    EXPECT_EQ(home.read(inOutbox("1.CPR")), old);

    desktop.type(enter);
    editPrepared();
    // The second attempt shows that the failure left the letter editable. The HTML body must stay
    // HTML and gain no extra line at its end.
    EXPECT_THAT(takePrepared(), AllOf(HasSubstr("Content-Type: text/html;"), EndsWith("\r\n\r\n<p>\r\n.\r\n")));
}

} // namespace
} // namespace quelmar::mail
