/*
 * Each test fills a Draft, has writePreparedLetter write it to one fixed file, and checks that
 * file either as exact text through lines() or as a mail reader understands it through readBack().
 * Both helpers write the letter again on each call, so they see the draft as it stands then, and
 * the Message-ID changes between calls. The fixed clock keeps the other header lines repeatable.
 * The tests without the fixture cover two helpers directly: OriginalWords, which restores
 * characters that Latin-1 cannot hold, and TextSurvey, which picks a charset.
 */
#include "mail/compose/letter_builder.h"
#include "mail/compose/text_survey.h"
#include "mail/mime/content_types.h"
#include "mail/mime/open_letter.h"
#include "platform/path.h"
#include "tests/mail/compose/read_back.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/private_home.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <gmock/gmock.h>

#include <regex>

namespace quelmar::mail {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using namespace std::string_literals;

class LetterBuilderTest : public testing::Test {
protected:
    LetterBuilderTest() {
        draft.sender = {"Eu", "Eu <eu@x>", ""};
        draft.recipient = "ana@x";
        EXPECT_TRUE(home.files().makeFolders("c:/out"));
    }

    void attach(std::string_view name, std::string_view bytes, AttachmentKind kind) {
        const auto path = platform::joinPath("c:/", name);
        home.write(path, bytes);
        // A boundary that the draft already has is kept: the test that sets "B" before attaching
        // finds "B" in the letter.
        draft.makeMimeBoundary();
        draft.attachments.push_back({path, getMimeTypeForFileName(name), kind});
    }

    Result<> write() {
        // Write errors come back in the result, so a test can expect a failure; lines() and
        // readBack() expect success.
        return writePreparedLetter(home.files(), *home.files().replace("c:/out/1.CPR"), draft, now, listener);
    }

    /// With line feeds for its line ends.
    std::string lines() {
        EXPECT_TRUE(write());
        return text::replaceAll(home.read("c:/out/1.CPR"), "\r\n", "\n");
    }

    test::ReadBack readBack() {
        EXPECT_TRUE(write());
        return test::readBack(home.read("c:/out/1.CPR"));
    }

    test::PrivateHome home;
    Draft draft;
    BuildListener listener;
    // The last value is the offset from UTC in minutes: -210 is 3 hours and 30 minutes behind,
    // written as -0330 in the Date line.
    platform::LocalTime now{2024, 3, 5, 2, 9, 7, 3, -210};
};

TEST_F(LetterBuilderTest, WritesEveryLineOfALetter) {
    draft.carbonCopyList = {"Bia <bia@x>", "caio@x"};
    // A blind copy may appear only as an RCPT TO line, never in the headers that the other
    // recipients read.
    draft.blindCopyList = {"oculto@x"};
    // Adds the sender to the envelope, the RCPT TO:<eu@x> line, without naming them in To or Cc.
    draft.hasPersonalCopy = true;
    // Even plain ASCII is encoded at this length. The first encoded word holds 34 letters and the
    // second 2, and each has its own base64 padding because a reader decodes each word by itself.
    draft.subject = std::string(36, 'a');
    // Each character here tests an escape: "=" becomes =3D, the tab =09, and the blank at the
    // line's end =20, since a trailing blank could be lost on the way. The lone dot becomes =2E,
    // as a bare one would end the DATA section early.
    draft.text = "a=b\tç \n.\n";
    draft.mimeBoundary = "B";
    // A carried part brings its own headers and goes between the text and the attachments without
    // new ones.
    draft.carriedParts = {"Content-Type: image/gif\n\nGIF\n"};
    attach("a.txt", "é"_l1, AttachmentKind::QuotedPrintable);
    // This goes out unencoded although Base64 is asked for, because MIME does not allow base64 on
    // a message/rfc822 part. The blank line after "x" in the expected letter comes from the file's
    // own line end followed by the one before the boundary.
    attach("b.mht", "x\r\n", AttachmentKind::Base64);
    attach("c.xyz", "abc", AttachmentKind::Base64);
    // The time part is fixed by the clock, but the 32 hex digits differ in each letter, so the
    // line is checked by pattern and then replaced before the exact comparison.
    const std::regex messageId("\nMessage-ID: <20240305090703\\.[0-9a-f]{32}@x>\n");
    const auto written = lines();
    EXPECT_TRUE(std::regex_search(written, messageId)) << written;
    EXPECT_EQ(std::regex_replace(written, messageId, "\nMessage-ID: <random@x>\n"), R"(MAIL FROM:<eu@x>
RCPT TO:<ana@x>
RCPT TO:<eu@x>
RCPT TO:<bia@x>
RCPT TO:<caio@x>
RCPT TO:<oculto@x>
DATA
Date: 5 Mar 2024 09:07:03 -0330
Message-ID: <random@x>
From: "Eu" <eu@x>
To: ana@x
Subject: =?iso-8859-1?B?YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYQ==?=
 =?iso-8859-1?B?YWE=?=
Reply-To: "Eu" <eu@x>
Cc: Bia <bia@x>,
    caio@x
Mime-Version: 1.0
Content-Type: multipart/mixed;
        boundary="B"

--B
Content-Type: text/plain;     charset=iso-8859-1
Content-Transfer-Encoding: quoted-printable
X-MIME-Autoconverted: from 8bit to quoted-printable

a=3Db=09=E7=20
=2E
--B
Content-Type: image/gif

GIF
--B
Content-Type: text/plain; name="a.txt";
    charset=iso-8859-1
Content-Transfer-Encoding: quoted-printable
Content-Disposition: attachment; filename="a.txt"
X-MIME-Autoconverted: from 8bit to quoted-printable by localhost id orbelo

=E9
--B
Content-Type: message/rfc822; name="b.mht";
    charset="us-ascii"
Content-Disposition: attachment; filename="b.mht"

x

--B
Content-Type: application/octet-stream; name="c.xyz"
Content-Transfer-Encoding: base64
Content-Disposition: attachment; filename="c.xyz"

YWJj
--B--
.
)");
}

TEST_F(LetterBuilderTest, TextSubjectAndRecipientsReadBackInPython) {
    draft.recipient = R"("Silva, Ana" <ana@x>, bia@x)";
    // The first address is longer than a folded line should be, yet must stay whole. The second
    // has a name of 1200 letters without a blank, which cannot be folded into lines of at most 998
    // characters, so only its address is expected back.
    draft.carbonCopyList = {std::string(90, 'c') + "@x", std::string(1200, 'D') + " <d@x>"};
    draft.subject = "Relatório de ações: uma linha bem comprida, que não cabe em uma palavra só"_l1;
    // This makes one line of 2400 characters, which quoted-printable has to break softly and the
    // reader has to join again.
    const auto paragraph = text::replaceAll(std::string(400, '#'), "#", "ação. ") + "\n";
    // The text is UTF-8, unlike the subject and the names. It goes as iso-8859-1 when all its
    // characters fit there, and as utf-8 when one such as "中" does not.
    for (const auto& [typed, charset] :
         Cases{{paragraph, "iso-8859-1"}, {"“olá” 中\n", "utf-8"}, {"antes\n.\ndepois\n", "iso-8859-1"}}) {
        draft.text = typed;
        const auto letter = readBack();
        EXPECT_EQ(letter.text, typed);
        EXPECT_THAT(lines(), HasSubstr(text::concat("charset=", charset, "\n")));
        EXPECT_EQ(letter.subject, "Relatório de ações: uma linha bem comprida, que não cabe em uma palavra só");
        EXPECT_THAT(letter.to, ElementsAre("Silva, Ana <ana@x>", "<bia@x>"));
        EXPECT_THAT(letter.cc, ElementsAre("<" + draft.carbonCopyList[0] + ">", "<d@x>"));
        EXPECT_THAT(letter.envelope, ElementsAre("ana@x", "bia@x", draft.carbonCopyList[0], "d@x"));
    }
}

TEST_F(LetterBuilderTest, NamesBeyondAsciiReadBackInPython) {
    draft.recipient = "\"Sá, João\" <joao@x>"_l1;
    // The name in the comment form "tania@x (Tânia)" must also be encoded, and reads back as an
    // ordinary display name.
    draft.carbonCopyList = {std::string("Zoé <zoe@x>"_l1), std::string("tania@x (Tânia)"_l1), "\"Bia\" <bia@x>"};
    const struct {
        LetterStyle style;
        std::string replyTo, replyToRead;
    } cases[] = {{LetterStyle::Personal, "", "Ana Lúcia <eu@x>"},
                 {LetterStyle::Personal, std::string("Sé <r@x>"_l1), "Sé <r@x>"},
                 {LetterStyle::Bulk, "", "Ana Lúcia <eu@x>"}};
    // An empty reply address falls back to the sender's name and address, in both letter styles; a
    // given one replaces them whole.
    for (const auto& [style, replyTo, replyToRead] : cases) {
        draft.style = style;
        draft.sender = {std::string("Ana Lúcia"_l1), "eu@x", replyTo};
        const auto letter = readBack();
        EXPECT_THAT(letter.from, ElementsAre("Ana Lúcia <eu@x>"));
        EXPECT_THAT(letter.to, ElementsAre("Sá, João <joao@x>"));
        EXPECT_THAT(letter.cc, ElementsAre("Zoé <zoe@x>", "Tânia <tania@x>", "Bia <bia@x>"));
        EXPECT_THAT(letter.replyTo, ElementsAre(replyToRead));
    }
    EXPECT_THAT(lines(), HasSubstr("\n    \"Bia\" <bia@x>\n")) << "a plain name stays as it was given";
}

TEST_F(LetterBuilderTest, TheCorrespondentsOwnWordsGoOnlyWhileTheUserKeepsWhatWasShown) {
    draft.recipient = "Bia ? <bia@x>";
    // The draft shows "?" where Latin-1 lacks the character. OriginalWords pairs the UTF-8
    // original with that shown form, so an untouched field can go out with the flower.
    draft.recipientWords = OriginalWords::of("Bia 🌸 <bia@x>", draft.recipient);
    draft.subject = "Re: Festa ? hoje";
    draft.subjectWords = OriginalWords::of("Re: Festa 🎉 hoje", draft.subject);
    auto letter = readBack();
    EXPECT_THAT(letter.to, ElementsAre("Bia 🌸 <bia@x>"));
    EXPECT_EQ(letter.subject, "Re: Festa 🎉 hoje");

    // The user has now removed the "?", so nothing marks where the flower stood and it must not
    // come back.
    draft.recipient = "Bia <bia@x>";
    draft.subject = "Re: Festa hoje";
    letter = readBack();
    EXPECT_THAT(letter.to, ElementsAre("Bia <bia@x>"));
    EXPECT_EQ(letter.subject, "Re: Festa hoje");
}

TEST(OriginalWords, KeepTheCorrespondentsCharactersWhereverTheUserLeftThemAsTheyWere) {
    const struct {
        // The first is the original, the second what the user made of its shown form, the third
        // what must go out. A "?" is restored only where it still matches: in "Festa hoje?" it is
        // the user's own question mark. The heart is two code points but is shown as one "?", so
        // that single mark must bring both back.
        std::string_view utf8, edited, sent;
    } cases[] = {
        {"Re: Festa 🎉 hoje", "Re: Festa ? hoje até já", "Re: Festa 🎉 hoje até já"},
        {"Re: Привет из Москвы", "Re: ?????? ?? ?????? ótimo", "Re: Привет из Москвы ótimo"},
        {"Bia 🌸 <bia@x.br>", "Bia ? <bia@novo.br>", "Bia 🌸 <bia@novo.br>"},
        {"Олег и Анна", "Oi ???? e ????", "Oi Олег e Анна"},
        {"Festa 🎉 hoje", "Festa hoje?", "Festa hoje?"},
        {"Amo ❤️ muito", "Amo ? muito!", "Amo ❤️ muito!"},
        {"Espera… 🎉", "Espera.. ?", "Espera.. 🎉"},
        {"Bia 🌸 <bia@x.br>", "Bia <bia@x.br>", "Bia <bia@x.br>"},
    };
    for (const auto& [utf8, edited, sent] : cases) {
        const auto words = OriginalWords::of(utf8, text::convertUtf8ToLatin1(utf8));
        EXPECT_EQ(words.standFor(text::convertUtf8ToLatin1(words.shown)), utf8);
        const auto typed = text::convertUtf8ToLatin1(edited);
        // When standFor has nothing to restore it may return no value, and the typed text itself
        // is then what goes out.
        EXPECT_EQ(words.standFor(typed).value_or(text::convertLatin1ToUtf8(typed)), sent) << edited;
    }
}

TEST_F(LetterBuilderTest, EveryHeaderLineFoldsWithin78AndReadsBackTheSame) {
    const std::string names[] = {"Conceição Aparecida de Araújo Guimarães", "Zé", "Ana Lúcia", "João da Silva Sauro"};
    std::vector<std::string> copies;
    for (int i = 0; i < 30; ++i) {
        const auto& name = names[i % std::size(names)];
        // The draft gets each name in Latin-1 while the expected list keeps it in UTF-8, which is
        // how the reader returns it.
        draft.carbonCopyList.push_back(
            text::concat(text::convertUtf8ToLatin1(name), " <pessoa.numero", std::to_string(i), "@exemplo.com.br>"));
        copies.push_back(text::concat(name, " <pessoa.numero", std::to_string(i), "@exemplo.com.br>"));
    }
    // The first five entries also go in as one string, so To must be split at its commas before it
    // can be folded.
    draft.recipient = joinAddresses(AddressList(draft.carbonCopyList.begin(), draft.carbonCopyList.begin() + 5));
    const std::vector<std::string> recipients(copies.begin(), copies.begin() + 5);
    draft.subject = std::string(200, 'a');
    // The three names test different routes: accents that fit in Latin-1, long plain ASCII, and
    // characters beyond Latin-1.
    const std::string fileNames[] = {
        "Relatório anual de atividades da coordenação de educação especial e inclusão — versão final revisada.pdf",
        "um nome de arquivo muito comprido, mas todo em ASCII, sem nada de especial nele, so letras e espacos.txt",
        "夏のお祭りの写真とビデオのまとめ、家族と友達と一緒に撮ったもの全部をここに入れておきました.zip"};
    for (const auto& name : fileNames)
        attach(platform::fromNativeName(name), "dados", AttachmentKind::Base64);
    const auto letter = readBack();
    EXPECT_EQ(letter.cc, copies);
    EXPECT_EQ(letter.to, recipients);
    EXPECT_EQ(letter.subject, draft.subject);
    ASSERT_EQ(letter.partNames.size(), std::size(fileNames));
    // Each part name is read back as the MIME type, a blank and the file name, so only the end is
    // compared.
    for (std::size_t i = 0; i < std::size(fileNames); ++i)
        EXPECT_THAT(letter.partNames[i], EndsWith(" " + fileNames[i]));

    // And so do we, when the user edits the letter.
    const OpenLetter ours(LetterLines(home.read("c:/out/1.CPR")));
    std::vector<std::string> ourNames;
    for (const auto* leaf : ours.leafParts())
        ourNames.push_back(platform::toNativeName(getPartFileName(*leaf)));
    // The first leaf is the letter's text, which has no file name.
    EXPECT_THAT(ourNames, ElementsAre("", fileNames[0], fileNames[1], fileNames[2]));
}

/// With one blank wherever it had several.
std::string withSingleBlanks(std::string text) {
    // One pass may leave pairs behind, as four blanks become two, so it repeats until none is
    // left.
    while (text::contains(text, "  "))
        text = text::replaceAll(text, "  ", " ");
    return text;
}

TEST_F(LetterBuilderTest, LongNamesAreCutOnlyBetweenWordsAndReadBackExactByEitherReader) {
    // A run of words that each need encoding, too long for one encoded word, is cut between words with the blank
    // inside the first: a reader that follows RFC 2047, 6.2 reads it exact, and Python adds a second blank there.
    const struct {
        std::string own, correspondent;
        bool isOneRun;
    } cases[] = {
        {"Maria José da Conceição Oliveira dos Santos", "Antonina Кузнецова", false},
        {"Ana Conceição Albuquerque de Vasconcelos Figueiredo Magalhães", "Festa 🎉 da Conceição Magalhães", false},
        {"Sá, João Jr.", "Антонина Владимировна Кузнецова-Голенищева", true},
        {"José Conceição Simões Araújo Gonçalves Magalhães Assunção Brandão", "Zé", true},
    };
    const auto address = [](std::string_view name, std::string_view at) { return text::concat(name, " <", at, ">"); };
    for (const auto& [own, correspondent, isOneRun] : cases) {
        draft.sender = {text::convertUtf8ToLatin1(own), "maria@exemplo.com.br", ""};
        draft.recipient = text::convertUtf8ToLatin1(address(correspondent, "destino@x.br"));
        // Converting the recipient to Latin-1 turns Cyrillic and emoji into "?", so the original
        // must be set beside it for the letter to carry them.
        draft.recipientWords = OriginalWords::of(address(correspondent, "destino@x.br"), draft.recipient);
        draft.carbonCopyList = {text::convertUtf8ToLatin1(address(own, "copia@x.br")), std::string("Zé <ze@x>"_l1)};
        const auto letter = readBack();
        // Blanks are evened out only for names that form a single encoded run; elsewhere an extra
        // blank still fails the test.
        const auto python = [&, isOneRun = isOneRun](const auto& entries) {
            return isOneRun ? withSingleBlanks(entries.at(0)) : entries.at(0);
        };
        EXPECT_EQ(python(letter.from), address(own, "maria@exemplo.com.br"));
        EXPECT_EQ(python(letter.replyTo), address(own, "maria@exemplo.com.br"));
        EXPECT_EQ(python(letter.to), address(correspondent, "destino@x.br"));
        EXPECT_EQ(python(letter.cc), address(own, "copia@x.br"));
        // The second reader is compared without evening out any blanks. The four before "Zé" are
        // the indent of the folded Cc line, which unfolding keeps.
        EXPECT_THAT(letter.wordsRead, ElementsAre("from: " + address(own, "maria@exemplo.com.br"),
                                                  "to: " + address(correspondent, "destino@x.br"),
                                                  text::concat("cc: ", address(own, "copia@x.br"), ",    Zé <ze@x>"),
                                                  "reply-to: " + address(own, "maria@exemplo.com.br")))
            << own;
    }
}

TEST_F(LetterBuilderTest, EachLetterHasAMessageIdOfItsOwnOnTheSendersDomain) {
    for (const auto& [address, domain] :
         Cases{{"Ana <ana@Exemplo.com.br>", "@Exemplo.com.br>"}, {"ana@[10.0.0.1]", "@quelmar.invalid>"}}) {
        draft.sender.address = address;
        const auto first = readBack().messageId;
        EXPECT_THAT(first, AllOf(StartsWith("<20240305090703."), EndsWith(domain)));
        EXPECT_NE(readBack().messageId, first);
    }
}

TEST_F(LetterBuilderTest, AttachmentsOfEveryKindReadBackInPython) {
    std::string everyByte;
    // The cast wraps at 256, so every byte value occurs at least 273 times, at shifting places
    // within the encoded lines.
    for (int i = 0; i < 70'000; ++i)
        everyByte += static_cast<char>(i);
    // These cover the edges: an empty file, a missing final line end, a lone dot between lines, a
    // bare carriage return, and lines of 998 and 999 characters on either side of the mail line
    // limit. Each must come back byte for byte.
    const std::vector<std::string> contents = {
        everyByte,     "",         "no end",   "ação \r\n\r\n",       std::string("ação\r\n"_l1),
        "a\r\n.\r\nb", "a\nb\r\n", "bare\rCR", std::string(999, 'x'), std::string(998, '='),
    };
    for (const char kind : {'I', 'N', 'M', 'U'}) {
        draft.attachments.clear();
        for (const auto& bytes : contents)
            attach(std::to_string(draft.attachments.size()) + ".txt", bytes, AttachmentKind{kind});
        // Comparing inside EXPECT_TRUE keeps the 70,000 bytes out of the failure output.
        EXPECT_TRUE(readBack().partBytes == contents) << kind;
    }
}

TEST_F(LetterBuilderTest, NothingInADraftAddsALine) {
    // A line break let through from any field would start a header of its own, so the same text is
    // put in the sender, recipient, copies, subject and file name, and both letter styles are
    // checked.
    const auto trick = "\r\nBcc: espia@x\r\n"s;
    draft.sender = {"Eu" + trick, "eu@x" + trick, "r@x" + trick};
    draft.recipient = "Ana" + trick + "<ana@x>";
    draft.carbonCopyList = draft.blindCopyList = {"c@x" + trick};
    draft.subject = trick;
    attach("a\"" + trick + ".pdf", "x", AttachmentKind::Uuencode);
    for (const auto style : {LetterStyle::Personal, LetterStyle::Bulk}) {
        draft.style = style;
        EXPECT_THAT(lines(), Not(HasSubstr("\nBcc")));
    }
}

TEST_F(LetterBuilderTest, KeepsNamesBeyondAsciiAndLeavesOutAMissingFile) {
    // The form #U{4E2D} holds a character that Latin-1 lacks, by its code point; the reader must
    // see "中" itself.
    attach("relatório #U{4E2D}.pdf"_l1, "x", AttachmentKind::Base64);
    draft.attachments.push_back({"c:/gone.pdf", "application/pdf", AttachmentKind::Base64});
    std::string missing;
    // A file that cannot be opened is reported here and skipped, while the letter is still written
    // with its other parts.
    listener.onUnopenedAttachment = [&](const Attachment& attachment) { missing = attachment.path; };
    EXPECT_THAT(readBack().partNames, ElementsAre("application/pdf relatório 中.pdf"));
    EXPECT_EQ(missing, "c:/gone.pdf");
}

TEST_F(LetterBuilderTest, LeavesNoFileAfterAFailedWrite) {
    attach("big.bin", std::string(300'000, 'x'), AttachmentKind::Base64);
    // The limit must start only after attach, which itself writes 300,000 bytes. In base64 they
    // grow to about 400,000, so the letter runs out of room midway, and the half-written file must
    // be gone afterwards.
    const test::FullDisk disk(100'000);
    EXPECT_FALSE(write());
    EXPECT_THAT(home.list("c:/out"), ElementsAre());
}

TEST(TextSurvey, TellsTheCharsetWhereverThePiecesAreCut) {
    // The last case is valid UTF-8 up to a lead byte with nothing after it. Such an unfinished
    // sequence makes the whole text count as iso-8859-1.
    for (const auto& [bytes, charset] :
         Cases{{"plain", "iso-8859-1"}, {"aç😀o", "utf-8"}, {"ação e mais"_l1, "iso-8859-1"}, {"é\xC3", "iso-8859-1"}}) {
        TextSurvey survey;
        // Feeding one byte at a time cuts every multi-byte character apart, so the survey has to
        // remember an open sequence between calls.
        for (const char& byte : bytes)
            survey.read({&byte, 1});
        EXPECT_EQ(survey.charset(), charset) << bytes;
    }
}

} // namespace
} // namespace quelmar::mail
