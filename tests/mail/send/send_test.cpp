/*
 * Runs sendLetters on prepared .CPR files in the outbox and checks what an SMTP server receives.
 * The fixture points the client's settings at a scripted server and writes letters with prepare.
 * The tests then look at three outcomes: the commands and letters the server got, the names left
 * in the outbox, and what the desktop was told. Where real TLS, login or relaying matters, the
 * settings point at a sink and a Dovecot that relays into it. Logs are drained by the take calls,
 * so the order of those calls decides which run a check speaks of.
 */
#include "mail/compose/address_list.h"
#include "mail/compose/letter_builder.h"
#include "mail/mime/content_types.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/open_letter.h"
#include "mail/mime/seven_bit.h"
#include "mail/net/connection.h"
#include "mail/send/send_letters.h"
#include "platform/path.h"
#include "tests/mail/compose/read_back.h"
#include "tests/support/client_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/servers/dovecot.h"
#include "tests/support/servers/fake_servers.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <atomic>

namespace quelmar::mail {
namespace {

using namespace std::chrono_literals;
using runtime::Key;
using test::DeliveredLetter;
using test::Fault;
using test::says;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Send : public test::ClientFixture {
protected:
    // The server member is already built when this body runs, so its port is known. TLS, login and
    // sent copies start switched off: a test turns on what it needs, and with copies off a letter
    // that was sent leaves nothing in the outbox.
    Send() {
        settings().smtpServer = "127.0.0.1";
        settings().smtpPort = server.port();
        settings().useSsl = settings().useStartTls = settings().useSmtpAuth = false;
        settings().smtpPassword = test::testPassword;
        settings().oldStyleFileNames = true;
        settings().keepSentCopies = false;
    }

    Settings& settings() { return client().settings; }
    static std::string pathOf(std::string_view fileName) { return platform::joinPath(outbox, fileName); }

    /// Writes "<name>.CPR", for "<name>@x" and any others.
    std::string prepare(std::string_view name, std::string_view moreRecipients = "", std::string_view text = "Oi\r\n") {
        // The first RCPT line and the closing dot are added here. So moreRecipients must consist
        // of whole lines ending in CRLF, and text must end in CRLF too, or the dot would not stand
        // on a line of its own.
        auto bytes =
            text::concat("MAIL FROM:<ana@x>\r\nRCPT TO:<", name, "@x>\r\n", moreRecipients, "DATA\r\n", text, ".\r\n");
        home.write(pathOf(text::concat(name, ".CPR")), bytes);
        // Handed back so that a test can compare a kept .ENV copy with the prepared letter, byte
        // for byte.
        return bytes;
    }

    // Compares the recipients as one string, in envelope order with a space between them: "bia@x
    // caio@x" for two.
    static auto isFor(const char* recipients) { return Field(&DeliveredLetter::recipients, recipients); }

    /// The commands without this machine's name.
    std::string takeCommands() { return text::replaceAll(server.takeHeard(), " " + platform::localHostName(), ""); }

    test::FakeSmtpServer server;
};

// Sends one letter through seven combinations of port, TLS and login. The Dovecot cases arrive in
// the same sink as the direct ones, so a single list of letters serves to check them all.
TEST_F(Send, ReachesRealServersInTheClearWithStartTlsAndOverTls) {
    const test::Certificate certificate;
    const auto trust = certificate.trust();
    const test::SmtpSink sink(certificate);
    const test::Dovecot dovecot(certificate, sink.openPort());
    const struct {
        int port;
        bool useSsl, useStartTls, useSmtpAuth;
    } cases[] = {
        {sink.openPort(), false, false, false},           {sink.startTlsPort(), false, true, false},
        {sink.startTlsPort(), true, true, true},          {sink.tlsPort(), true, false, true},
        {dovecot.submissionPort(), false, false, true},   {dovecot.submissionPort(), false, true, true},
        {dovecot.submissionTlsPort(), true, false, true},
    };
    // Lone dots and lines that begin with dots must survive the dot doubling of SMTP. The repeated
    // run is 17 bytes long and fills more than three transfer blocks, so the doubling is also
    // tried across the edges of blocks.
    std::string text = "Subject: x\r\n\r\n";
    while (text.size() < 3 * transferBlockSize)
        text += ".\r\n..dois\r\nfim.\r\n";
    settings().smtpServer = "localhost";
    // A reference is needed here, as the letter count below is worked out from the address of the
    // element. In the fifth case &each - cases is 4, so the sink must hold 5 letters by then.
    for (const auto& each : cases) {
        settings().smtpPort = each.port;
        settings().useSsl = each.useSsl;
        settings().useStartTls = each.useStartTls;
        settings().useSmtpAuth = each.useSmtpAuth;
        prepare("bia", "RCPT TO:<ninguem@x>\r\nRCPT TO:<caio@x>\r\n", text);
        sendLetters(client());
        // The sink refuses ninguem@x with a 550. That is reported, yet the run still ends normally
        // and the letter goes to the two other recipients.
        EXPECT_THAT(desktop.takeHeard(), AllOf(HasSubstr("<ninguem@x>|Veja mensagem do servidor:|550"),
                                               says(Message::QZENVOUT), says(Message::QZFIMENV)));
        ASSERT_EQ(sink.letters().size(), &each - cases + 1) << screenText();
        EXPECT_THAT(sink.letters().back(), isFor("bia@x caio@x"));
        // Only the end is compared, which leaves room for header lines that a relaying server puts
        // on top.
        EXPECT_TRUE(sink.letters().back().text.ends_with(text));
        EXPECT_THAT(home.list(outbox), IsEmpty());
    }
}

/// In the form of a prepared letter, for `test::readBack`.
std::string asPrepared(const DeliveredLetter& letter) {
    // Rebuilds the RCPT lines from the recipients, which are separated by spaces, and closes the
    // text with the dot line again. The sender is left out, so the result has no MAIL line.
    std::string prepared;
    for (const auto recipient : text::split(letter.recipients, ' '))
        prepared += text::concat("RCPT TO:<", recipient, ">\r\n");
    return text::concat(prepared, "DATA\r\n", letter.text, ".\r\n");
}

/// What our own reader makes of a letter, in the form of `test::readBack`.
test::ReadBack readOurselves(const DeliveredLetter& delivered) {
    // The fields, root and leaves used below belong to this object, so it has to live until
    // everything has been copied into the result.
    const OpenLetter letter{LetterLines(delivered.text)};
    const auto& fields = *letter.root().letter;
    // The trim matters for an address without a name: " <bia@x>" becomes "<bia@x>", which is the
    // form that test::readBack gives.
    const auto entries = [](std::string_view addresses) {
        std::vector<std::string> read;
        for (const auto& entry : splitAddresses(addresses))
            read.push_back(
                text::convertLatin1ToUtf8(text::trim(text::concat(nameOf(entry), " <", addressOf(entry), ">"))));
        return read;
    };
    // Only cc passes through decodeHeaderText here; from, to and subject are used as the opened
    // letter holds them. All of them are then turned from Latin-1 into UTF-8 to match the other
    // reader.
    test::ReadBack read{.from = entries(fields.from),
                        .to = entries(fields.to),
                        .cc = entries(decodeHeaderText(fields.cc)),
                        .subject = text::convertLatin1ToUtf8(text::trim(fields.subject))};
    for (const auto* leaf : letter.leafParts()) {
        // The first leaf is taken as the body, with its line ends reduced to LF. Each later leaf
        // counts as an attachment.
        if (leaf == letter.leafParts().front()) {
            read.text = text::replaceAll(*letter.decodePartText(*leaf), "\r\n", "\n");
            continue;
        }
        const auto name = text::concat(leaf->mediaType, " ", getPartFileName(*leaf));
        read.partNames.push_back(text::convertLatin1ToUtf8(name));
        // The empty entry has to exist before decoding starts, because the callback appends each
        // decoded piece to the last one. A part without content still keeps its place in the list.
        read.partBytes.emplace_back();
        EXPECT_TRUE(letter.decodePart(*leaf, [&](std::string_view piece) { read.partBytes.back() += piece; }));
    }
    return read;
}

// Takes a draft through the builder, the sender and a real server, then reads the arrival with two
// independent readers. Both must give back the names, texts and file bytes that went in.
TEST_F(Send, ABuiltLetterArrivesAsItWasWritten) {
    const test::Certificate certificate;
    const auto trust = certificate.trust();
    const test::SmtpSink sink(certificate);
    const test::Dovecot dovecot(certificate, sink.openPort());

    // As 7 is odd, each run of 256 steps yields every byte value once: i = 37 gives 259, stored as
    // 3. The 300,000 bytes bring in NUL, CR, LF and dots in many positions.
    std::string everyByte;
    for (int i = 0; i < 300'000; ++i)
        everyByte += static_cast<char>(i * 7);
    // Paired by index with the attachments below, so both lists must keep the same length and
    // order. The contents strain their encodings: 3000 equals signs for quoted-printable, a lone
    // dot line, control bytes and line ends inside binary data, and Latin-1 text.
    const std::vector<std::string> files = {everyByte, std::string(3000, '=') + "\n.\n", "%PDF\n\x01",
                                            "\xFF\xD8\xFF\r\n\x1A\n", std::string("Até já, Zoé.\r\nfim\r\n"_l1)};
    Draft draft;
    draft.sender = {std::string("Ana Lúcia"_l1), "ana@x", ""};
    // The comma inside the quoted name must not separate addresses: this is two recipients, not
    // three.
    draft.recipient = "\"Sá, João\" <joao@x>, bia@x"_l1;
    draft.carbonCopyList = {std::string("Zoé <zoe@x>"_l1)};
    draft.blindCopyList = {"oculto@x"};
    draft.subject = "Relatório de ações do mês: versão final, revista e completa"_l1;
    // The sentence takes 26 bytes in UTF-8, so 60 of them make one line of 1560 bytes, over the
    // 998 that a mail line may hold. The emoji has no place in Latin-1, and the lines with dots
    // try the dot doubling again.
    draft.text = text::replaceAll(std::string(60, '#'), "#", "Ações e reações 🎉. ") + "\n.\n.ponto\n..dois\nfim\n";
    draft.makeMimeBoundary();
    const std::pair<const char*, AttachmentKind> attachments[] = {{"dados.xyz", AttachmentKind::Unchanged},
                                                                  {"longo.txt", AttachmentKind::QuotedPrintable},
                                                                  {"relatório.pdf", AttachmentKind::Uuencode},
                                                                  {"foto.jpg", AttachmentKind::Base64},
                                                                  {"nota de março.txt", AttachmentKind::Unchanged}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Paths are handled in Latin-1, while the names in this source are UTF-8. Without the
        // conversion the accented names would not match when they are read back.
        const auto path = platform::joinPath("c:/", text::convertUtf8ToLatin1(attachments[i].first));
        home.write(path, files[i]);
        draft.attachments.push_back({path, getMimeTypeForFileName(path), attachments[i].second});
    }

    settings().smtpServer = "localhost";
    settings().useSmtpAuth = true;
    for (const auto& [port, isImplicit] :
         CasesOf<int, bool>{{sink.startTlsPort(), false}, {dovecot.submissionTlsPort(), true}}) {
        settings().smtpPort = port;
        // The two flags are opposites here: TLS either starts with the connection or is asked for
        // by STARTTLS on an open one.
        settings().useSsl = isImplicit;
        settings().useStartTls = !isImplicit;
        const auto path = pathOf("a.CPR");
        EXPECT_TRUE(
            writePreparedLetter(home.files(), *home.files().replace(path), draft, platform::LocalTime{2024, 3, 5}));
        // Must be read before sending, since a letter that went out is removed from the outbox.
        // For the same reason the letter is written anew in each round.
        const auto written = test::readBack(home.read(path));
        sendLetters(client());
        ASSERT_THAT(home.list(outbox), IsEmpty()) << screenText();

        const auto arrived = test::readBack(asPrepared(sink.letters().back()));
        // The blind copy shows up in the envelope. To and Cc are matched whole below, so its
        // address in either of them would fail the test.
        EXPECT_THAT(arrived.envelope, ElementsAre("joao@x", "bia@x", "zoe@x", "oculto@x"));
        EXPECT_THAT(arrived.from, ElementsAre("Ana Lúcia <ana@x>"));
        EXPECT_THAT(arrived.to, ElementsAre("Sá, João <joao@x>", "<bia@x>"));
        EXPECT_THAT(arrived.cc, ElementsAre("Zoé <zoe@x>"));
        EXPECT_EQ(arrived.subject, "Relatório de ações do mês: versão final, revista e completa");
        // The last newline is missing from what arrives: in a multipart letter the line break
        // before a boundary belongs to the boundary, not to the text.
        EXPECT_EQ(arrived.text, draft.text.substr(0, draft.text.size() - 1));
        EXPECT_THAT(arrived.partNames, ElementsAre("application/octet-stream dados.xyz", "text/plain longo.txt",
                                                   "application/pdf relatório.pdf", "image/jpeg foto.jpg",
                                                   "text/plain nota de março.txt"));
        // Compared inside EXPECT_TRUE, so that a mismatch doesn't print 300,000 bytes.
        EXPECT_TRUE(arrived.partBytes == files);
        EXPECT_TRUE(arrived.text == written.text && arrived.partBytes == written.partBytes);

        EXPECT_EQ(sink.letters().back().mailOptions, "BODY=8BITMIME"); // for the attachment that goes as "8bit"

        const auto ours = readOurselves(sink.letters().back());
        EXPECT_EQ(ours.from, arrived.from);
        EXPECT_EQ(ours.to, arrived.to);
        EXPECT_EQ(ours.cc, arrived.cc);
        EXPECT_EQ(ours.subject, arrived.subject);
        EXPECT_EQ(ours.text, arrived.text);
        EXPECT_EQ(ours.partNames, arrived.partNames);
        EXPECT_TRUE(ours.partBytes == files);
    }

    // With blind copies alone there is no To to show, but the envelope must still name both
    // addresses. The login setting remains on from the loop above.
    Draft blindOnly{.sender = {std::string("José Sá"_l1), "jose@x", ""}, .blindCopyList = {"oculto@x", "outro@x"}};
    blindOnly.subject = "Só cópias"_l1;
    blindOnly.text = "Olá\n"_l1;
    for (const auto port : {sink.startTlsPort(), dovecot.submissionTlsPort()}) {
        settings().smtpPort = port;
        settings().useSsl = port == dovecot.submissionTlsPort();
        settings().useStartTls = !settings().useSsl;
        EXPECT_TRUE(writePreparedLetter(home.files(), *home.files().replace(pathOf("b.CPR")), blindOnly,
                                        platform::LocalTime{2024, 3, 5}));
        sendLetters(client());
        const auto arrived = test::readBack(asPrepared(sink.letters().back()));
        EXPECT_THAT(arrived.envelope, ElementsAre("oculto@x", "outro@x"));
        EXPECT_THAT(arrived.from, ElementsAre("José Sá <jose@x>"));
        EXPECT_THAT(arrived.to, IsEmpty());
        // Without attachments no boundary follows the text, so here its final newline does arrive.
        EXPECT_EQ(arrived.text, "Olá\n");
        const auto ours = readOurselves(sink.letters().back());
        EXPECT_EQ(ours.from, arrived.from);
        EXPECT_THAT(ours.to, IsEmpty());
        EXPECT_EQ(ours.subject, "Só cópias");
    }
}

/// "number:text" for each leaf, as our own reader gives it.
std::vector<std::string> leavesOf(std::string_view letterText) {
    // The part number comes first and tells a leaf's place in the letter. Every leaf has to be
    // decodable, as the result of decodePartText is used without a check.
    const OpenLetter letter{LetterLines(std::string(letterText))};
    std::vector<std::string> leaves;
    for (const auto* leaf : letter.leafParts())
        leaves.push_back(leaf->partNumber + ':' + *letter.decodePartText(*leaf));
    return leaves;
}

// The same letter must go out unchanged when the server offers 8BITMIME, and as quoted-printable
// when it doesn't. Its decoded leaves must be equal either way.
TEST_F(Send, EightBitTextIsDeclaredOrSentAsQuotedPrintable) {
    const std::string head =
        "Subject: x\r\nMime-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    auto text = head;
    // Each turn adds 72 bytes, and the loop ends between 80 and 9 bytes short of a block. The
    // subtraction after it therefore gives 8 to 79 dashes and can't wrap below zero. They fill the
    // block but for one byte, which the CR takes, so its LF opens the next block.
    while (text.size() < transferBlockSize - 80)
        text += std::string(70, '-') + "\r\n";
    text += std::string(transferBlockSize - 1 - text.size(), '-') + "\r\n"; // Its CR ends the first block.
    // Twelve sentences of 26 bytes make a line of 312, far above the 76 characters that
    // quoted-printable allows, so soft breaks are needed.
    text += text::replaceAll(std::string(12, '#'), "#", "Ora, a ação é do coração. "_l1) + "\r\n";
    // Brings together what the conversion must tell apart: a literal equals sign, a lone dot, an
    // 8-bit part inside an enclosed message with its own charset, and a base64 part that needs no
    // change.
    text += "a\xE7\xE3o = 1\r\n.\r\n--b\r\nContent-Type: message/rfc822\r\n\r\nSubject: dentro\r\n"
            "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\ncoração\r\n"
            "--b\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n\r\nAAEC\r\n"
            "--b--\r\n";
    const auto leaves = leavesOf(text);
    ASSERT_EQ(leaves.size(), 3U);

    // Login makes the client greet with EHLO, and the scripted reply decides whether 8BITMIME is
    // on offer.
    settings().useSmtpAuth = true;
    for (const auto& [ehloReply, mailCommand] :
         Cases{{"250-hello\r\n250-8BITMIME\r\n250 AUTH LOGIN\r\n", "MAIL FROM:<ana@x> BODY=8BITMIME|"},
               {"250-hello\r\n250 AUTH LOGIN\r\n", "MAIL FROM:<ana@x>|"}}) {
        server.add({"EHLO", std::string(ehloReply)});
        prepare("a", "", text);
        sendLetters(client());
        EXPECT_THAT(takeCommands(), HasSubstr(std::string(mailCommand)));
        const auto arrived = server.letters().back().text;
        EXPECT_EQ(leavesOf(arrived), leaves);
        // The leaf is "1:" and the text, hence the substr(2).
        EXPECT_EQ(test::readBack(asPrepared(server.letters().back())).text,
                  text::replaceAll(leaves[0].substr(2), "\r\n", "\n"));
        // With BODY declared, the bytes arrive untouched. Otherwise no 8-bit byte may remain: the
        // Latin-1 letters become =E7=E3, the UTF-8 ones inside the enclosed message become
        // =C3=A7=C3=A3, and the base64 data stays as it was.
        if (text::contains(mailCommand, "BODY"))
            EXPECT_EQ(arrived, text);
        else
            EXPECT_THAT(arrived,
                        AllOf(Not(testing::Truly(hasEightBitBytes)),
                              HasSubstr("Content-Transfer-Encoding: quoted-printable\r\n\r\n---"),
                              HasSubstr("\r\na=E7=E3o =3D 1\r\n=2E\r\n--b\r\nContent-Type: message/rfc822\r\n"),
                              HasSubstr("\r\n\r\ncora=C3=A7=C3=A3o\r\n--b\r\n"), HasSubstr("AAEC\r\n--b--")));
    }
    // Without login the client says HELO, whose reply lists no extensions, so BODY can't be
    // declared.
    settings().useSmtpAuth = false;
    prepare("a", "", text);
    sendLetters(client());
    EXPECT_THAT(takeCommands(), HasSubstr("HELO|MAIL FROM:<ana@x>|"));
    EXPECT_EQ(leavesOf(server.letters().back().text), leaves);
}

TEST_F(Send, GoesInBatchesWithAPauseAndKeepsCopies) {
    set("QUANTASENVIAR", "2");
    set("ESPERASMTP", "100");
    settings().keepSentCopies = true;
    const auto first = prepare("a");
    for (const auto* name : {"b", "c", "d"})
        prepare(name);
    sendLetters(client());

    const auto letter = [](const char* name) {
        return text::concat("MAIL FROM:<ana@x>|RCPT TO:<", name, "@x>|DATA|.|");
    };
    // Four letters in batches of two make two connections, each with its own HELO and QUIT.
    EXPECT_EQ(takeCommands(), "HELO|" + letter("a") + letter("b") + "QUIT|HELO|" + letter("c") + letter("d") + "QUIT");
    // One pause of 100 seconds lies between the two batches; a second one after the last batch
    // would reach 200.
    EXPECT_THAT(desktop.elapsed(), AllOf(testing::Ge(100s), testing::Lt(200s)));
    EXPECT_THAT(home.list(outbox), ElementsAre("0.ENV", "1.ENV", "2.ENV", "3.ENV"));
    EXPECT_EQ(home.read(pathOf("0.ENV")), first);
    // The first copy is dated before the pause ended, so a letter is put away with its own batch
    // and not at the end of the run.
    EXPECT_THAT(home.files().info(pathOf("0.ENV"))->modified - desktop.startTime,
                AllOf(testing::Ge(0s), testing::Lt(100s)));
    EXPECT_THAT(desktop.takeHeard(), HasSubstr("enviar |4|Cartas"));

    // The outbox now has only .ENV files, which are not sent again.
    sendLetters(client());
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZTODENV));
    settings().sendDirectory = "c:\\nenhum";
    sendLetters(client());
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZDIRSUM));
}

TEST_F(Send, OnlyTheLettersOfTheConfigurationInForceAndThoseOfNoneGoThroughItsAccount) {
    // Two configurations share the send folder; "casa" is in force.
    settings().configurationName = "casa";
    for (const auto* name : {"trabalho_20270105H041357E0", "CASA_20270105H041357E1", "casa2_20270105H041357E2",
                             "casa_20270105H041357E3", "resposta", "20270105H041357E4"})
        prepare(name);
    // Counts both spellings of casa_ and the two names without a configuration. The name is
    // matched whole up to the underscore, so casa2_ stays out.
    EXPECT_EQ(countLettersToSend(client()), 4);
    sendLetters(client());
    EXPECT_THAT(desktop.takeHeard(), HasSubstr("enviar |4|Cartas"));
    EXPECT_THAT(home.list(outbox), ElementsAre("casa2_20270105H041357E2.CPR", "trabalho_20270105H041357E0.CPR"));

    // Chosen in a list of all prepared letters, another configuration's letter waits for it all the same.
    sendLetters(client(), {"trabalho_20270105H041357E0.CPR"});
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZTODENV));
    EXPECT_EQ(server.letters().size(), 4);
    settings().configurationName = "trabalho";
    EXPECT_EQ(countLettersToSend(client()), 1);
}

// Refuses the first letter at each step in turn. The second must then arrive with its own
// recipient alone: a leftover copia@x would show that the refused envelope was not cleared.
TEST_F(Send, ARefusedLetterStaysAndLendsNothingToTheNext) {
    // The 250 in answer to DATA is a success code but not the 354 that invites the text, so it
    // counts as a refusal.
    for (auto [command, reply] : Cases{{"MAIL", "503 busy\r\n"},
                                       {"RCPT", "550-unknown\r\n550 user\r\n"},
                                       {"DATA", "503 no\r\n"},
                                       {"DATA", "250 not the go-ahead\r\n"},
                                       {".", "552 too big\r\n"}}) {
        prepare("a", "RCPT TO:<copia@x>\r\n");
        prepare("b");
        server.add({std::string(command), std::string(reply)});
        // Enter at the question about erasing leaves the file where it is.
        desktop.type(Key::Enter);
        sendLetters(client(), {"a.CPR", "b.CPR"});
        EXPECT_EQ(server.letters().back(), (DeliveredLetter{"ana@x", "b@x", "Oi\r\n"})) << reply;
        EXPECT_THAT(home.list(outbox), ElementsAre("a.CPR"));
        EXPECT_THAT(desktop.takeHeard(), HasSubstr(text::replaceAll(reply, "\r\n", "|") + "Posso apagar"));
    }
    // One letter b for each of the five rounds, and never an a.
    EXPECT_EQ(server.letters().size(), 5);
}

// Once some recipients have accepted, the letter counts as sent and becomes an .ENV. Left
// prepared, it would go a second time to those who already have it.
TEST_F(Send, ALetterThatSomeRecipientsRefuseGoesToTheOthersAndSaysWhoWasLeftOut) {
    settings().keepSentCopies = true;
    prepare("a", "RCPT TO:<ninguem@x>\r\nRCPT TO:<caio@x>\r\nRCPT TO:<nada@x>\r\n");
    for (const auto* refused : {"RCPT TO:<ninguem@", "RCPT TO:<nada@"})
        server.add({refused, "550 no such user\r\n"});
    sendLetters(client(), {"a.CPR"});
    EXPECT_EQ(server.letters().back(), (DeliveredLetter{"ana@x", "a@x caio@x", "Oi\r\n"}));
    EXPECT_THAT(home.list(outbox), ElementsAre(EndsWith(".ENV")));
    EXPECT_THAT(desktop.takeHeard(), AllOf(HasSubstr("<nada@x>|Veja mensagem do servidor:|550 no such user|"),
                                           says(Message::QZENVOUT), HasSubstr("|<ninguem@x>, <nada@x>|Fim de envio")));
}

TEST_F(Send, ACutOrMissingFileIsNotSentAndCanBeErased) {
    // The text stops without a line end or the closing dot, which marks the file as incomplete.
    home.write(pathOf("a.CPR"), "MAIL FROM:<ana@x>\r\nRCPT TO:<a@x>\r\nDATA\r\nmeia car");
    prepare("unchosen");
    desktop.type("sn");
    sendLetters(client(), {"a.CPR", "gone.CPR"});
    // The connection is opened, but neither file gets as far as MAIL.
    EXPECT_EQ(takeCommands(), "HELO|QUIT");
    EXPECT_THAT(desktop.heard(), HasSubstr("enviar a carta |a.CPR|Posso apagar"));
    EXPECT_THAT(home.list(outbox), ElementsAre("unchosen.CPR"));
}

TEST_F(Send, AConnectionCutAtAnyStepLeavesTheLetterPrepared) {
    settings().useSmtpAuth = true;
    prepare("a");
    // "(greeting)" is the server's first reply, before any command.
    for (const auto* command : {"(greeting)", "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "."}) {
        // Set again in each round, so that a round which cleared the password can't leave the next
        // one waiting for it to be typed.
        settings().smtpPassword = test::testPassword;
        // The reply breaks off after two digits. Even at the final dot this start of a 250 must
        // not pass for an acceptance.
        server.add({command, "25", Fault::Then::HangUp});
        sendLetters(client());
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZCONCAN), says(Message::QZCARTAP))) << command;
        EXPECT_THAT(home.list(outbox), ElementsAre("a.CPR"));
    }
}

TEST_F(Send, AServerSilentForAMinuteIsGivenUpAndThePortOrSecurityIsNamedOnlyBeforeTheLogin) {
    // Atomic because the server's callback sets it while the client's side reads it.
    std::atomic<bool> isSilent = false;
    desktop.isPeerSilent = [&] { return isSilent.load(); };
    prepare("a");
    for (const auto& [command, said] : CasesOf<std::string, Message>{
             {"(greeting)", Message::QZSEMRES}, {"HELO", Message::QZSEMRES}, {".", Message::QZPAROU}}) {
        // Has to be cleared first, or the peer would seem silent from the start of the round and
        // not from the chosen command.
        isSilent = false;
        server.add({command, "", Fault::Then::FallSilent, [&] { isSilent = true; }});
        const auto start = desktop.elapsed();
        sendLetters(client());
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(said), says(Message::QZCARTAP))) << command;
        EXPECT_GE(desktop.elapsed() - start, 60s) << command;
        EXPECT_THAT(home.list(outbox), ElementsAre("a.CPR"));
    }
}

TEST_F(Send, AWrongPasswordIsForgottenAndNoCredentialIsShown) {
    settings().useSmtpAuth = true;
    settings().smtpPassword = "";
    client().debugMode = true;
    prepare("a");
    desktop.type("errada\r");
    sendLetters(client());
    // AUTH LOGIN sends the user name and the password as two base64 lines. The server sees both,
    // while the debug output shows "..." in their place.
    EXPECT_THAT(takeCommands(), EndsWith("AUTH LOGIN|YW5h|ZXJyYWRh"));
    EXPECT_THAT(screenText(), HasSubstr(">>>AUTH LOGIN\n>>>334 go on\n>>>...\n>>>334 go on\n>>>...\n"));
    EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZSRVNGO), HasSubstr("535 wrong password")));

    // The right password can only be typed if the client asks again, which it does because the
    // refused one was dropped.
    desktop.type(test::testPassword, Key::Enter);
    sendLetters(client());
    EXPECT_THAT(server.letters(), ElementsAre(isFor("a@x")));

    // One kept from an earlier run goes from the keyring too; a refusal of another step keeps it.
    const auto use = passwordUse(settings(), MailService::Smtp);
    // A 535 says that the credentials are wrong, so the stored password goes. A 454 is a temporary
    // failure and says nothing against it.
    for (const auto& [refusal, kept] : CasesOf<std::string, bool>{{"535 no\r\n", false}, {"454 later\r\n", true}}) {
        ASSERT_TRUE(storePassword(client().storage, currentSettingsSlot, MailService::Smtp, "velha", use));
        settings().smtpPassword = "velha";
        server.add({"dmVsaGE=", refusal});
        prepare("b");
        sendLetters(client());
        EXPECT_EQ(secrets.secrets.contains("SMTP"), kept) << refusal;
    }
}

// When STARTTLS fails the client must stop and not go on in the clear, so no MAIL may follow.
TEST_F(Send, NothingGoesToAServerThatRefusesToTalkOrToStartTls) {
    settings().useStartTls = true;
    prepare("a");
    // In the last case the server sends just "220 go on" and hangs up. The "500 TLS error" shown
    // is therefore the client's own wording, put where a server's reply would stand.
    for (const auto& [fault, said] :
         CasesOf<Fault, std::string>{{{"(greeting)", "554 go away\r\n"}, "mensagem|554 go away"},
                                     {{"STARTTLS", "454 not now\r\n"}, "mensagem|454 not now"},
                                     {{"STARTTLS", "220 go on\r\n", Fault::Then::HangUp}, "mensagem|500 TLS error"}}) {
        server.add(fault);
        sendLetters(client());
        EXPECT_THAT(desktop.takeHeard(), AllOf(HasSubstr(said), says(Message::QZCARTAP)));
        EXPECT_THAT(takeCommands(), Not(HasSubstr("MAIL")));
    }
}

TEST_F(Send, ItsCopyNeedsNoRoomOnTheDisk) {
    settings().keepSentCopies = true;
    const auto letter = prepare("a");
    // Created after the letter is written, which still needs room. From then on the copy can
    // appear only by a step that takes no new space, such as a rename.
    const test::FullDisk full;
    sendLetters(client());
    EXPECT_THAT(home.list(outbox), ElementsAre("0.ENV"));
    EXPECT_EQ(home.read(pathOf("0.ENV")), letter);
}

TEST_F(Send, ALetterThatCouldNotBePutAwayIsNeitherLostNorSentAgain) {
    settings().keepSentCopies = true;
    prepare("a");
    // Declared as a path so that the unqualified rename is found in std::filesystem through its
    // arguments.
    const std::filesystem::path folder = home.files().nativePath(outbox);
    const auto elsewhere = home.root() / "unplugged";
    // Moves the outbox away just as the server accepts the letter, so it has been delivered but
    // can't be put away.
    server.add({".", "250 OK\r\n", Fault::Then::GoOn, [&] { rename(folder, elsewhere); }});
    sendLetters(client());
    EXPECT_THAT(desktop.heard(), says(Message::QZERRDSK));
    // Drops the first run's commands, so the check below sees only the second run.
    server.takeHeard();

    rename(elsewhere, folder);
    sendLetters(client());
    // No MAIL the second time: the client remembers that the letter has gone, and only finishes
    // putting it away.
    EXPECT_EQ(takeCommands(), "HELO|QUIT");
    EXPECT_THAT(home.list(outbox), ElementsAre("0.ENV"));
}

TEST_F(Send, AKeyTellsTheProgressAndEscStopsWithTheLetterUnfinished) {
    prepare("a", "", std::string(10 * transferBlockSize, 'x') + "\r\n");
    // The first key waits for three stars and asks for the progress. The Esc waits for stars after
    // the progress line, so the two can't come in the wrong order.
    desktop.interruptWhen([&] { return text::contains(screenText(), "a.CPR ***"); }, 'x');
    desktop.interruptWhen([&] { return text::contains(screenText(), "160K\n**"); }, Key::Esc);
    sendLetters(client());
    // The letter is ten blocks and a few bytes, so two blocks are just under 20% and show as 19%.
    EXPECT_THAT(desktop.heard(),
                AllOf(HasSubstr(" 1/1|19% de 160K"), says(Message::QZCONCAI), says(Message::QZCARTAP)));
    // Stopping before the final dot means that the server never takes the letter, so it has to
    // stay prepared.
    EXPECT_THAT(server.letters(), IsEmpty());
    EXPECT_THAT(home.list(outbox), ElementsAre("a.CPR"));
}

} // namespace
} // namespace quelmar::mail
