/*
 * Parses letters written out as literals and checks the tree of parts, the decoded fields, the
 * file names, and the bytes or text of the leaves. Most tests go through parse(), then
 * leafParts(), then decodePart(), and compare "number:bytes" strings, so one comparison covers the
 * order, the numbering and the decoding of the leaves. Parts belong to the letter, so a test that
 * looks at them after the parsing expression keeps the letter in a variable. Rows of a table are
 * run through the same checks, with the input printed when one fails.
 */
#include "mail/mime/base64.h"
#include "mail/mime/header_parser.h"
#include "mail/mime/open_letter.h"
#include "tests/support/cases.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gmock/gmock.h>

namespace quelmar::mail {
namespace {

using testing::ElementsAre;
using namespace std::literals;

// The bytes are copied into a string for LetterLines, so a row's view need not outlive the call. A
// plain literal would be cut at its first zero byte when turned into a view, so rows that hold one
// are written with sv.
OpenLetter parse(std::string_view bytes) {
    return OpenLetter(LetterLines(std::string(bytes)));
}

// The part starts directly below the delimiter line, so one without a header must begin with an
// empty line. The line break before "--b--" belongs to the delimiter: a part ending in "x" decodes
// to "x", not "x\n".
std::string multipart(std::string_view part) {
    return text::concat("Content-Type: multipart/mixed; boundary=b\n\n--b\n", part, "\n--b--\n");
}

// decodePart hands the bytes over in pieces, which are joined here. A failed decoding is recorded
// without stopping the test, and what had arrived by then is returned.
std::string bytesOf(const OpenLetter& letter, const TEstrutura& leaf) {
    std::string bytes;
    EXPECT_TRUE(letter.decodePart(leaf, [&](std::string_view piece) { bytes += piece; }));
    return bytes;
}

/// "number:bytes" for each leaf.
std::vector<std::string> leavesOf(const OpenLetter& letter) {
    std::vector<std::string> leaves;
    // A letter that has no parts is its own leaf with the number 1, so the list is never expected
    // to be empty, not even for an empty letter.
    for (const auto* leaf : letter.leafParts())
        leaves.push_back(leaf->partNumber + ':' + bytesOf(letter, *leaf));
    return leaves;
}

// Counts down its own copy of times; zero or less gives an empty string.
std::string repeated(std::string_view piece, int times) {
    std::string all;
    while (times-- > 0)
        all += piece;
    return all;
}

// The first line has the form of a mailbox separator, and the header ends with the bytes, without
// an empty line. Field names match in either case. Of the two Delivered-To fields the last one
// holds, unlike the fields of TheFirstOfARepeatedFieldHolds. " Subject: falso" starts with a
// blank, so it continues X-Outro and is no subject.
TEST(LetterHeader, FillsTheRecordUpToItsLastField) {
    const auto letter = parse("From ana Mon Jan  5 14:22:33 2024\r\n"
                              "Delivered-To: velho@x\r\n"
                              "DELIVERED-TO:eu@x\r\n"
                              "from: =?utf-8?Q?Jo=C3?=\r\n =?utf-8?Q?=A3o?=\r\n\t<j@x>\r\n"
                              "To: José <z@x>\r\n"
                              "Cc: a@x,\r\n    b@x\r\n"
                              "Reply-To: =?utf-8?Q?r@x=0D=0ADATA?=\r\n"
                              "X-Outro: a\r\n Subject: falso\r\n"
                              "Subject: RE: duas \r\n\tpalavras\r\n"
                              "Content-Type: text/plain;\r\n format=flowed; CHARSET = \"utf-8\"\r\n"
                              "Content-Transfer-Encoding: 8bit;\r\n"
                              "Content-Disposition: inline; filename=a.txt\r\n"
                              "Message-ID:\r\n <1@x>");
    const auto& node = letter.root();
    const auto& fields = *node.letter;
    // The two encoded words in From split "ã" between its bytes C3 and A3, so they must be joined
    // before the charset is applied. The encoded line break in Reply-To becomes two blanks, which
    // keeps the value on one line. Folds shrink to a single blank, as in "a@x, b@x".
    EXPECT_THAT((std::vector{fields.deliveredTo, fields.from, fields.to, fields.cc, fields.replyTo, fields.subject,
                             fields.messageId, fields.nameParameter}),
                ElementsAre("eu@x", "João <j@x>"_l1, "José <z@x>"_l1, "a@x, b@x", "r@x  DATA", "RE:  duas palavras",
                            "<1@x>", "a.txt"));
    EXPECT_THAT((std::vector{node.mediaType, node.charset, node.transferEncoding, node.contentDisposition}),
                ElementsAre("text/plain", "utf-8", "8bit", "inline; filename=a.txt"));
    EXPECT_THAT(leavesOf(letter), ElementsAre("1:"));
}

// The recipients come from the RCPT TO lines, in their order, less those that To or Cc names; the
// sender is not among them. Addresses are compared whole: "mariana@x" in Cc contains the text
// "ana@x", yet ana@x still counts as a blind copy. With neither To nor Cc the list keeps a comma
// at its end.
TEST(LetterHeader, BlindCopiesAreTheRecipientsThatNoFieldNames) {
    const std::string envelope = "MAIL FROM:<eu@x>\nRCPT TO:<um@x>\nRCPT TO:<mariana@x>\nRCPT TO:<ana@x>\nDATA\n";
    for (const auto& [fields, bcc] : Cases{{"To: um@x\nCc: Mari <mariana@x>", "ana@x"},
                                           {"To: um@x", "mariana@x,ana@x"},
                                           {"To: um@x,ana@x\nCc: mariana@x", ""},
                                           {"To: <Undisclosed-Recipient:;>\nCc: ana@x", "um@x,mariana@x"},
                                           {"To: Undisclosed-Recipients:;\nCc: ana@x", "um@x,mariana@x"},
                                           {"Subject: x", "um@x,mariana@x,ana@x,"}})
        EXPECT_EQ(parse(envelope + std::string(fields)).root().letter->bcc, bcc) << fields;
}

// The name may come from either field: a later one that carries a name replaces the earlier, and a
// later one without a name leaves it. Only what follows the last slash, backslash or colon stays,
// and "?" is dropped, so "/etc/.?." comes down to dots alone and gives an empty name.
TEST(PartHeader, GivesASafeFileName) {
    // A character outside Latin-1 is written as #U{hex}: the bytes E6 97 A5 are U+65E5. A "#U{"
    // that the sender typed has its own "#" written as #U{23}, so it cannot be mistaken for such
    // an escape. Numbered pieces are joined by number, not by position, and "%41" is decoded only
    // in a piece whose name ends in "*"; in name*1 it stays as it is.
    for (const auto& [header, name] : Cases{
             {R"(Content-Disposition: attachment; size=12; filename="a; \"b\".pdf"; x=y)", R"(a; "b".pdf)"},
             {"Content-Disposition: attachment; filename=a b.pdf ; size=12", "a b.pdf"},
             {"Content-Disposition: attachment; filename=a.pdf\nContent-Type: application/pdf", "a.pdf"},
             {"Content-Disposition: attachment; filename=a.pdf\nContent-Type: x/y; name=b.pdf", "b.pdf"},
             {"Content-Type: x/y; name=b.pdf\nContent-Disposition: attachment", "b.pdf"},
             {"Content-Type: x/y; name=\"=?utf-8?Q?a=C3?=\n =?utf-8?Q?=A7=C3=A3o.pdf?=\"", "ação.pdf"_l1},
             {"Content-Disposition: inline; filename*=utf-8''ac%CC%A7%0A.pdf; filename=ac.pdf", "ac#U{327} .pdf"},
             {"Content-Type: x/y; name*=utf-8''%E6%97%A5%E6%9C%AC.txt", "#U{65E5}#U{672C}.txt"},
             {"Content-Type: x/y; name=\"=?utf-8?B?4oCcYeKAnQ==?= \xe2\x80\x93 caf\xc3\xa9.txt\"",
              "#U{201C}a#U{201D} #U{2013} café.txt"_l1},
             {"Content-Type: x/y; name=\"=?iso-2022-jp?B?GyRCRnxLXBsoQg==?=\\a#U{2F}.txt\"", "a#U{23}U{2F}.txt"},
             {"Content-Type: x/y; name=\"=?iso-2022-jp?B?GyRCRnxLXBsoQg==?=.txt\"", "#U{65E5}#U{672C}.txt"},
             {"Content-Type: x/y; name*1=\"%41.pdf\";\n name*0*=iso-8859-1'pt'%E9'", "é'%41.pdf"_l1},
             {R"(Content-Type: x/y; name="..\..\x?.exe")", "x.exe"},
             {"Content-Type: x/y; name=\"c:c?:x", "x"},
             {"Content-Type: x/y; name=/etc/.?.", ""},
         })
        EXPECT_EQ(getPartFileName(*parse(multipart(text::concat(header, "\n\nx"))).leafParts().at(0)), name) << header;
}

// A line is a delimiter only if nothing but blanks follows the boundary or its closing "--". So
// "--a-b não é o fim" and "--a-b-2" do not end a part of "a-b", and "citado: --a-b--" is text
// because it does not start with the dashes.
TEST(PartTree, NumbersNestedPartsAndMessagesAndKnowsTheirLines) {
    const auto letter = parse(R"(Content-Type: multipart/mixed; boundary="a-b"

preamble
--a-b
Content-Type: multipart/related; type="text/html"; boundary=a-b-2

--a-b-2
Content-Type: text/html

--a-b não é o fim
citado: --a-b--
--a-b-2

sem cabeçalho

--a-b-2--
--a-b
Content-Type: message/rfc822

Subject: dentro
Content-Type: multipart/alternative; boundary=c

--c

um
--c--
--a-b
Content-Disposition: attachment; filename=x.EML


Subject: simples

dois
--a-b--
epilogue
--a-b

depois do fim
)");
    // The line break before a delimiter is not part of the leaf. Leaf 1.2 has an empty line before
    // its delimiter and therefore keeps one break, while 2.1 has none.
    EXPECT_THAT(leavesOf(letter),
                ElementsAre("1.1:--a-b não é o fim\ncitado: --a-b--", "1.2:sem cabeçalho\n", "2.1:um", "3:dois"));
    const auto& root = letter.root();
    const auto& html = *letter.leafParts()[0];
    const auto linesOf = [](const TEstrutura& node) {
        return std::vector{node.headerFirstLine, node.bodyFirstLine, node.lastLine};
    };
    EXPECT_EQ(html.mediaType, "text/html");
    EXPECT_THAT(linesOf(html), ElementsAre(7, 9, 10));
    // Between a leaf and the part that holds its multipart stands a node for the content. That
    // node runs from below the first delimiter (7) to above the closing one (14), whereas the part
    // itself also covers the delimiters (6 to 15).
    EXPECT_THAT(linesOf(*html.parent), ElementsAre(4, 7, 14));
    EXPECT_THAT(linesOf(*html.parent->parent), ElementsAre(4, 6, 15));
    EXPECT_THAT(linesOf(root), ElementsAre(0, 4, 32));
    EXPECT_EQ(html.parent->parent->parent, &root);
    // The blank after the colon is kept in the stored subject, which is why subjects here are
    // compared with a blank in front.
    EXPECT_EQ(root.letter->parts[1]->part->embedded->letter->subject, " dentro");
    EXPECT_EQ(letter.leafParts()[3]->letter->subject, " simples");
}

// A part with no lines between two delimiters gives no leaf and takes no number. If no part is
// found, the whole body is the leaf, delimiters included. A delimiter of the outer multipart also
// ends an inner one that was never closed, and when both use the same boundary the outer takes it,
// leaving the inner as an empty leaf. A message sent in base64 is decoded as a leaf, not opened,
// so "To: a" stays in its text.
TEST(PartTree, LosesNoTextOfAMalformedLetter) {
    for (const auto& [body, leaves] : CasesOf<std::string_view, std::vector<std::string>>{
             {"--b \t\n\num\n--b\n--b\n\ndois", {"1:um", "2:dois"}},
             {"nenhum delimitador\n\nfim\n", {"1:nenhum delimitador\n\nfim\n"}},
             {"--b\n--b--\n", {"1:--b\n--b--\n"}},
             {"--b\nlogo o texto: oi\n\nfim\n--b--", {"1:logo o texto: oi\n\nfim"}},
             {"--b\nContent-Type: multipart/mixed; boundary=c\n\n--c\n\num\n--b\n\ndois\n--b--", {"1.1:um", "2:dois"}},
             {"--b\nContent-Type: multipart/mixed; boundary=c\n\n--c\n\num\n--c--\n--c\n\nfora\n--b\n\ndois\n--b--",
              {"1.1:um", "2:dois"}},
             {"--b\nContent-Type: multipart/mixed; boundary=b\n\n--b\n\ndois\n--b--", {"1:", "2:dois"}},
             {"--b\nContent-Type: message/rfc822\n\nso texto\n--b\nContent-Type: message/rfc822\n--b--",
              {"1:so texto", "2:"}},
             {"--b\nContent-Type: message/rfc822\nContent-Transfer-Encoding: base64\n\nVG86IGEKCmI=\n--b--",
              {"1:To: a\n\nb"}},
             {"--b\nContent-Type: text/rfc822-headers\n\nTo: a\n--b--", {"1:To: a"}},
         })
        EXPECT_EQ(leavesOf(parse(text::concat("Content-Type: multipart/mixed; boundary=b\n\n", body))), leaves) << body;
    EXPECT_THAT(leavesOf(parse("")), ElementsAre("1:"));
}

// Leaves are looked for as deep as messages and multiparts nest, while the root keeps the fields
// of the outermost header.
TEST(PartTree, ReadsTheShapesThatOtherProgramsSend) {
    // The default subject serves the rows that name none.
    struct Case {
        std::string_view bytes;
        std::vector<std::string> leaves;
        std::string_view subject = " Fora";
    };
    // The first row names Case because the type of the list is deduced from it; the bare braces
    // after it are then converted.
    for (const auto& [bytes, leaves, subject] : {
             // A line of blanks is an obsolete fold, not the end of the header.
             Case{"To: ana@x\r\n \t\r\nSubject: Fora\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                  "Content-Type: text/plain;\r\n \r\n charset=utf-8\r\n\r\noi\r\n--b--\r\n",
                  {"1:oi"}},
             // Unless no header line can follow it: then a sender left blanks in the empty line.
             {"Subject: Fora\n \ncorpo\n", {"1:corpo\n"}},
             // The first Content-Type holds.
             {"Subject: Fora\nContent-Type: multipart/mixed; boundary=b\nContent-Type: text/plain\n\n--b\n"
              "Content-Type: text/html\nContent-Type: text/plain\n\n<p>oi</p>\n--b--\n",
              {"1:<p>oi</p>"}},
             // A letter that is a message is opened as an attached one.
             {"Subject: Fora\nContent-Type: message/rfc822\n\nFrom: ana@x\nSubject: Dentro\n"
              "Content-Type: multipart/alternative; boundary=c\n\n--c\n\ntexto\n--c\nContent-Type: text/html\n\n"
              "<p>texto</p>\n--c--\n",
              {"1.1:texto", "1.2:<p>texto</p>"}},
             {"Subject: Fora\nContent-Type: message/rfc822\n\n\nSubject: Dentro\n\ntexto", {"1:texto"}},
             // However many times it was forwarded.
             {"Subject: Fora\nContent-Type: message/rfc822\n\nSubject: Meio\nContent-Type: message/rfc822\n\n"
              "Subject: Dentro\nContent-Type: multipart/mixed; boundary=c\n\n--c\n\ntexto\n--c\n"
              "Content-Type: application/pdf; name=a.pdf\nContent-Transfer-Encoding: base64\n\nUERG\n--c--\n",
              {"1.1.1:texto", "1.1.2:PDF"}},
             {"Subject: Fora\nContent-Type: message/rfc822\n\nsem cabeçalho", {"1:sem cabeçalho"}},
             // A comment may stand between "=" and the value.
             {"Subject: Fora\nContent-Type: multipart/mixed; boundary=(antes)cc\n\n--cc\n\ntexto\n--cc--\n",
              {"1:texto"}},
             {"Subject: Fora\nContent-Type: multipart/mixed; boundary=(antes)\"cc\"(depois); charset=utf-8\n\n--cc\n"
              "\ntexto\n--cc--\n",
              {"1:texto"}},
             // Blanks before the colon are the obsolete syntax, which is read as well.
             {"From  :<a@b.c>\nSubject  : Fora\n\ntexto", {"1:texto"}},
             // In a digest, a part without a type is a message.
             {"Subject: Fora\nContent-Type: multipart/digest; boundary=d\n\n--d\n\nFrom: a@x\nSubject: Um\n\n"
              "primeira\n--d\nContent-Type: text/plain\n\nnota\n--d--\n",
              {"1:primeira", "2:nota"}},
         }) {
        const auto letter = parse(bytes);
        EXPECT_EQ(leavesOf(letter), leaves) << bytes;
        // Where the letter is itself a message, the inner subject " Dentro" must not replace the
        // outer one at the root.
        EXPECT_EQ(letter.root().letter->subject, subject) << bytes;
    }

    // The table compares only subjects, so the sender of the same letter is checked apart: the
    // blanks before the colon belong to neither name nor value.
    EXPECT_EQ(parse("From  :<a@b.c>\nSubject  : Fora\n\ntexto").root().letter->from, "<a@b.c>");

    // The part starts with an empty line, so it has no header of its own. The type that a digest
    // implies is written into its mediaType, and "Subject: Um" is read as the header of the
    // message inside.
    const auto digest = parse("Content-Type: multipart/digest; boundary=d\n\n--d\n\nSubject: Um\n\nprimeira\n--d--");
    const auto& message = *digest.root().letter->parts.at(0);
    EXPECT_EQ(message.mediaType, "message/rfc822");
    EXPECT_EQ(message.part->embedded->letter->subject, " Um");

    // The root of a letter that is a message gets one part to hold that message, so the leaf's
    // parent is this part and not the root.
    const auto bare = parse("Content-Type: message/rfc822\n\nSubject: Dentro\nTo: ana@x\n\ntexto");
    const auto& inner = *bare.leafParts().at(0);
    EXPECT_EQ(inner.letter->subject, " Dentro");
    EXPECT_EQ(inner.parent, bare.root().letter->parts.at(0).get());
}

// The line that ends the header is kept as the first line of the text, and what follows it is text
// too, even "X-Falso: sim". If the very first line is no field, there is no header at all and the
// subject is empty. A part may begin with "From " as ordinary prose; only at the top of a letter
// is a mailbox line skipped.
TEST(PartTree, AHeaderEndsAtALineThatIsNoField) {
    struct Case {
        std::string bytes;
        std::vector<std::string> leaves;
        std::string_view subject = " Oi";
    };
    for (const auto& [bytes, leaves, subject] : {
             Case{"Subject: Oi\nContent-Type: text/plain\nbar\nX-Falso: sim\n", {"1:bar\nX-Falso: sim\n"}},
             {"Subject: Oi\n  dobrado\nlinha de prosa, sem campo\n\nfim",
              {"1:linha de prosa, sem campo\n\nfim"},
              " Oi dobrado"},
             {"Ola, tudo bem?\nSubject: falso\n", {"1:Ola, tudo bem?\nSubject: falso\n"}, ""},
             {"Subject: Oi\nassunto : de outra forma\n\ntexto", {"1:texto"}},
             {multipart("Content-Type: text/plain\nbar"), {"1:bar"}, ""},
             {multipart("Content-Type: text/html\n<p>oi</p>"), {"1:<p>oi</p>"}, ""},
             {multipart("From here on, no header\nat all"), {"1:From here on, no header\nat all"}, ""},
             {"Subject: Oi\nContent-Type: message/rfc822\n\nFrom: a@x\nSubject: Dentro\nbar", {"1:bar"}},
         }) {
        const auto letter = parse(bytes);
        EXPECT_EQ(leavesOf(letter), leaves) << bytes;
        EXPECT_EQ(letter.root().letter->subject, subject) << bytes;
    }
    // The envelope of a prepared letter, and the line above a letter kept in a mailbox, belong to the header.
    const auto prepared = parse("MAIL FROM:<eu@x>\nRCPT TO:<a@x>\nDATA\nSubject: Oi\n\ntexto\n.\n");
    EXPECT_EQ(prepared.root().letter->subject, " Oi");
    // After an envelope the line with a single dot closes the letter and is not part of its text.
    EXPECT_THAT(leavesOf(prepared), ElementsAre("1:texto\n"));
    EXPECT_EQ(parse("From ana Mon Jan  5 14:22:33 2024\nSubject: Oi\n\ntexto").root().letter->subject, " Oi");
}

// Later copies of these fields must leave no trace, including values that only a parameter
// carries: the second Content-Disposition brings filename=x.exe, and nameParameter still has to be
// empty.
TEST(LetterHeader, TheFirstOfARepeatedFieldHolds) {
    const auto letter = parse("From: Ana <ana@x>\nSender: ana@x\nReply-To: r@x\nTo: eu@x\nCc: c@x\nSubject: Oi\n"
                              "Date: Mon, 8 Jan 2024 14:22:33 -0300\nMessage-ID: <1@x>\nMIME-Version: 1.0\n"
                              "Content-Transfer-Encoding: 7bit\nContent-Disposition: inline\n"
                              "From: \"Should be Ignored\" <test@test.com>\nReply-To: t@x\nTo: t@x\nCc: t@x\n"
                              "Subject: Falso\nDate: Tue, 9 Jan 2024 00:00:00 +0000\nMessage-ID: <2@x>\n"
                              "MIME-Version: 2.0\nContent-Transfer-Encoding: quoted-printable\n"
                              "Content-Disposition: attachment; filename=x.exe\n\nsize=25");
    const auto& node = letter.root();
    const auto& fields = *node.letter;
    EXPECT_THAT(
        (std::vector{fields.from, fields.replyTo, fields.to, fields.cc, fields.subject, fields.date, fields.messageId,
                     fields.mimeVersion, node.transferEncoding, node.contentDisposition, fields.nameParameter}),
        ElementsAre("Ana <ana@x>", "r@x", "eu@x", "c@x", " Oi", "Mon, 8 Jan 2024 14:22:33 -0300", "<1@x>", "1.0",
                    "7bit", "inline", ""));
    // The text tells which encoding was used: as quoted-printable, "=25" would be decoded to "%"
    // and give "size%".
    EXPECT_THAT(leavesOf(letter), ElementsAre("1:size=25"));

    const auto part = parse(multipart("Content-Transfer-Encoding: 8bit\nContent-Disposition: inline; filename=a.txt\n"
                                      "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; "
                                      "filename=b.exe\n\nsize=25"));
    const auto& leaf = *part.leafParts().at(0);
    EXPECT_EQ(leaf.contentDisposition, "inline");
    EXPECT_EQ(getPartFileName(leaf), "a.txt");
    // The same holds within a part, where the ignored second encoding is base64.
    EXPECT_THAT(leavesOf(part), ElementsAre("1:size=25"));

    // Reads one field, chosen by its member, straight from a header without building a letter; the
    // first copy holds here as well.
    HeaderReader header("Subject: Oi\nFrom: a@x\nSubject: Falso\n\n");
    EXPECT_EQ(parseLetterField(header, &TCarta::subject), " Oi");
}

// A type without a subtype, or one that cannot be read, is shown as text/plain, and a bare
// "multipart" is therefore not split. A multipart in which no delimiter is found is a leaf shown
// by its type parameter. A part with a disposition but no Content-Type has an empty type, hence
// the two blanks in "1  PDF".
TEST(PartTree, ALeafIsShownByItsOwnTypeAndAnUnreadableOneIsPlainText) {
    // Its leaf is the text inside, so the type shown is text/plain and not message/rfc822.
    const std::string attached = "Content-Type: message/rfc822\n\nFrom: a@x\nSubject: Dentro\n\ntexto";
    for (const auto& [letter, types] : CasesOf<std::string, std::vector<std::string>>{
             // A type parameter tells what a multipart's root is, not what a leaf is.
             {"Content-Type: text/html; boundary=\"x\"; charset=\"UTF-8\"; type=\"multipart/alternative\"\n\n"
              "--x\n\n<p>oi</p>\n--x--\n",
              {"1 text/html --x\n\n<p>oi</p>\n--x--\n"}},
             {"Content-Type: multipart/related; type=\"text/html\"; boundary=r\n\n<p>oi</p>",
              {"1 text/html <p>oi</p>"}},
             {"Content-type: text\n\noi", {"1 text/plain oi"}},
             {"Content-Type: image / png (uma foto (de \\) perto)\n\nPNG", {"1 image/png PNG"}},
             {"Content-Type: <html>; charset=iso-8859-1\n\noi", {"1 text/plain oi"}},
             {"Content-Type: multipart; boundary=b\n\n--b\n\noi\n--b--", {"1 text/plain --b\n\noi\n--b--"}},
             {"Content-Type:\n\noi", {"1 text/plain oi"}},
             {"Subject: sem tipo\n\noi", {"1 text/plain oi"}},
             {multipart("Content-Disposition: attachment; filename=a.pdf\n\nPDF"), {"1  PDF"}},
             {multipart(attached), {"1 text/plain texto"}},
             {multipart("Content-Type: message/news\n\nNewsgroups: a.b\nSubject: Artigo\n\ntexto"),
              {"1 text/plain texto"}},
             {"Content-Type: message/news\n\nNewsgroups: a.b\nSubject: Artigo\n\ntexto", {"1 text/plain texto"}},
             {"Content-Type: multipart/digest; boundary=d\n\n--d\n\nSubject: Um\n\nprimeira\n--d\n"
              "Content-Type: text/html\n\n<p>nota</p>\n--d--",
              {"1 text/plain primeira", "2 text/html <p>nota</p>"}},
             // A type whose parameters lost their ";" holds, and so do they.
             {multipart("Content-Type: application/pdf name=\"fatura.pdf\"\n\nPDF"), {"1 application/pdf PDF"}},
             {"Content-Type: text/html charset=utf-8\n\n<p>oi</p>", {"1 text/html <p>oi</p>"}},
             {"Content-Type: image (foto) / png\n\nPNG", {"1 image/png PNG"}},
             // Comments between the parameters go, and the first of a repeated one holds.
             {"Content-Type: multipart/mixed; (comentario) boundary=\"cc\"\n\n--cc\n\num\n--cc--", {"1 text/plain um"}},
             {"Content-Type: multipart/mixed; charset=utf-8; (c) boundary=cc\n\n--cc\n\num\n--cc--",
              {"1 text/plain um"}},
             {"Content-Type: multipart/mixed; boundary=cc (c)\n\n--cc\n\num\n--cc--", {"1 text/plain um"}},
             {"Content-Type: multipart/mixed; boundary=cc; boundary=dd\n\n--cc\n\num\n--dd\n\ndois\n--cc--",
              {"1 text/plain um\n--dd\n\ndois"}},
         }) {
        // Kept in a variable because the pointers from leafParts() lead into its tree throughout
        // the loop.
        const auto parsed = parse(letter);
        std::vector<std::string> shown;
        for (const auto* leaf : parsed.leafParts())
            shown.push_back(text::concat(leaf->partNumber, " ", getPartTypeText(*leaf), " ", bytesOf(parsed, *leaf)));
        EXPECT_EQ(shown, types) << letter;
    }
}

// The size counts the line breaks between the message's lines but not the one before the
// delimiter: 15 + 2 + 5 = 22 bytes.
TEST(PartTree, AMessageInsideTheLetterIsAsLargeAsItsLines) {
    const auto letter = parse(multipart("Content-Type: message/rfc822\n\nSubject: Dentro\n\ntexto"));
    const auto& inner = *letter.leafParts().at(0);
    // Stops the test here if the leaf has no letter, since the next line reads through it.
    ASSERT_TRUE(inner.letter);
    EXPECT_EQ(inner.letter->fileSize, std::string_view("Subject: Dentro\n\ntexto").size());
}

// Nesting far beyond the limit must neither fail nor lose text: what lies below the deepest level
// allowed stays as the text of the last leaf.
TEST(PartTree, StopsNestingAtAGenerousDepth) {
    std::string bytes;
    for (int level = 0; level < 20'000; ++level) {
        // Boundaries differ at each level, so none closes another; "--10" is no delimiter of "1",
        // because a digit follows.
        const auto boundary = std::to_string(level);
        bytes += text::concat("Content-Type: multipart/mixed; boundary=", boundary, "\n\n--", boundary, "\n");
    }
    const auto letter = parse(bytes + "\nfundo");
    const auto& leaf = *letter.leafParts().at(0);
    // The number has deepestNesting components: a limit of 3 would give "1.1.1". The test needs
    // more levels than the limit.
    EXPECT_EQ(leaf.partNumber, "1" + repeated(".1", deepestNesting - 1));
    EXPECT_TRUE(bytesOf(letter, leaf).ends_with("fundo"));
}

// Base64 groups may be broken anywhere by line ends: "YcOpAP8=" gives 61 C3 A9 00 FF. In
// quoted-printable "=" at a line end joins the lines, and a last lone "=" is dropped. In the
// uuencoded line "#" stands for 3 bytes, and "0V%T" holds the values 16, 54, 5 and 52, whose 24
// bits are "Cat". Without an encoding no byte is changed, be it a zero, a lone CR or a dot on its
// own line.
TEST(PartDecoding, GivesTheSendersBytes) {
    for (const auto& [part, bytes] : Cases{
             {"Content-Transfer-Encoding: BASE64\n\nYc\nOpA\nP8=", "a\xC3\xA9\0\xFF"sv},
             {"Content-Transfer-Encoding: quoted-printable\n\na=\r\nb=0D\r\nc=", "ab\r\r\nc"},
             {"Content-Transfer-Encoding: x-uuencode\n\nbegin 644 x\n#0V%T\n`\nend", "Cat"},
             {"Content-Type: text/plain; charset=utf-8\n\né=\n=41\r\0\xFF\n."sv, "é=\n=41\r\0\xFF\n."sv},
         })
        EXPECT_THAT(leavesOf(parse(multipart(part))), ElementsAre(text::concat("1:", bytes))) << part;

    // Without an envelope the dot is a line of the text; with one, as in the next check, it ends
    // the letter.
    EXPECT_THAT(leavesOf(parse("To: a\r\n\r\noi\r\n.\r\n")), ElementsAre("1:oi\r\n.\r\n"));
    EXPECT_THAT(leavesOf(parse("MAIL FROM:<a>\r\nDATA\r\n\r\noi\r\n.\r\n")), ElementsAre("1:oi\r\n"));

    // "#" promises 3 bytes, but the two characters after it carry only 12 bits. Asking for the
    // text must report BadData rather than give a shorter text.
    const auto damaged = parse("Content-Transfer-Encoding: x-uuencode\n\nbegin 644 x\n#0V");
    EXPECT_TRUE(damaged.decodePartText(damaged.root()).failedWith(Error::BadData));
}

// Long enough that characters are likely to be cut between pieces: the pair takes 5 bytes in
// UTF-8, 150,000 in total. A charset applied piece by piece would break such characters, and one
// applied twice would change them.
TEST(PartDecoding, AppliesTheCharsetOnceToALongText) {
    constexpr int times = 30'000;
    std::string base64;
    const auto unbroken = encodeBase64(repeated("€ã", times));
    // 73 is no multiple of 4, so the line ends fall inside base64 groups, at a shifting place.
    for (std::size_t at = 0; at < unbroken.size(); at += 73)
        base64 += unbroken.substr(at, 73) + "\r\n";

    // The quoted-printable row breaks the line inside both characters and names no charset, so
    // UTF-8 must be found without one. In ISO-8859-15 the bytes A4 and E3 are the same pair.
    for (const auto& bytes : {
             "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: base64\n\n" + base64,
             "Content-Transfer-Encoding: quoted-printable\n\n" + repeated("=E2=\r\n=82=AC=C3=\r\n=A3", times),
             "Content-Type: text/plain; charset=iso-8859-15\n\n" + repeated("\xA4\xE3", times),
         }) {
        const auto letter = parse(bytes);
        // Compared with == inside EXPECT_TRUE, so a failure does not print the long texts.
        EXPECT_TRUE(*letter.decodePartText(letter.root()) == repeated("€ã", times)) << bytes.substr(0, 80);
    }
}

TEST(OpenLetter, KnowsItsFileOrSaysThatItIsGone) {
    const test::PrivateHome home;
    // Must come before the file is written, as it expects NotFound for the same path.
    EXPECT_TRUE(openLetter(home.files(), "c:/a.QEL").failedWith(Error::NotFound));
    // A CR, an LF and a CR LF pair each end one line. The 16 bytes are thus five lines: "To: a",
    // an empty one, "um", an empty one and "dois".
    home.write("c:/a.QEL", "To: a\r\rum\n\r\ndois");
    const auto letter = *openLetter(home.files(), "c:/a.QEL");
    EXPECT_EQ(letter.root().letter->fileName, "a.QEL");
    EXPECT_EQ(letter.root().letter->fileSize, 16U);
    // Stops the test if there are fewer lines, before they are indexed.
    ASSERT_EQ(letter.lines().size(), 5);
    EXPECT_THAT((std::vector{letter.lines()[2], letter.lines()[3], letter.lines()[4]}), ElementsAre("um", "", "dois"));
}

} // namespace
} // namespace quelmar::mail
