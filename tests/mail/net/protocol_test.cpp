/*
 * Runs the POP3 and SMTP clients against a scripted peer on the local machine and reads prepared
 * letters from files, comparing what comes out byte for byte. The peer's script fixes when and in
 * what pieces replies arrive, so the tests can check that bytes read too early are kept for the
 * next reply, or dropped when TLS starts. Replies are taken in the order of the commands, and a
 * letter must be captured to its closing dot before the next reply is asked for. Several inputs
 * are sized around transferBlockSize to move line ends and dots across a block's edge.
 */
#include "mail/net/pop3_client.h"
#include "mail/net/prepared_file.h"
#include "mail/net/smtp_client.h"
#include "tests/support/cases.h"
#include "tests/support/servers/scripted_peer.h"
#include "text/strings.h"

#include <gmock/gmock.h>

namespace quelmar::mail {
namespace {

using test::PeerLink;
using test::ScriptedPeer;
using testing::ElementsAre;
using testing::Pair;

// The wait gives up with NoAnswer, so a peer that stays silent fails the test instead of hanging
// it.
Connection connectTo(const ScriptedPeer& peer) {
    const auto wait = [](platform::Readiness readiness) -> NetworkResult<> {
        if (!isReady(readiness, 60'000))
            return NetworkError::NoAnswer;
        return {};
    };
    return {*platform::Socket::connect("127.0.0.1", peer.port(), wait), "localhost", [](std::string_view) {}};
}

/// The letter that a reply to RETR gives. The line after the reply must be left for the next command.
std::string capture(const std::string& reply, void (PeerLink::*send)(std::string_view)) {
    // The reply and the "+OK next" line go out in one call, so the client may read past the
    // closing dot while it captures the letter. The peer sends nothing more, so the answer to
    // askSize can only be the line that was kept.
    const ScriptedPeer peer([&](PeerLink& link) {
        link.readLine();
        (link.*send)(reply + "+OK next\r\n");
        link.ignoreClient();
    });
    Pop3Client pop3(connectTo(peer));
    std::string letter;
    EXPECT_TRUE(pop3.askLetter(1)->accepted());
    EXPECT_TRUE(pop3.captureReply([&](std::string_view bytes) { letter += bytes; }, [](auto) { return true; }));
    EXPECT_EQ(pop3.askSize(1)->text, "+OK next");
    return letter;
}

// Blanks at a line's end are dropped but a tab is kept, and of two leading dots one goes, so "..x"
// becomes ".x" while ".y" stays. A lone CR ends no line. After a reply line ending in CR LF, a dot
// with a bare LF is text; after one ending in a bare LF, it closes the letter.
TEST(Pop3Client, CapturesALetterHoweverItsBytesArrive) {
    for (auto [reply, letter] : Cases{{"+OK\r\n.\r\n", ""},
                                      {"+OK 9\r\na  \r\n\r\n..\r\n..x\r\n.y\r\n.\r\n", "a\r\n\r\n.\r\n.x\r\n.y\r\n"},
                                      {"+OK\r\n. \r\n.\rx\r\nb\n.\nc\t\r\n.\r\n", ".\r\n.\rx\r\nb\r\n.\r\nc\t\r\n"},
                                      {"+OK\nbare\n.\n", "bare\r\n"}})
        for (const auto send : {&PeerLink::send, &PeerLink::trickle})
            EXPECT_EQ(capture(std::string(reply), send), letter) << reply;
}

TEST(Pop3Client, ALineLongerThanABlockIsTreatedLikeAnyOther) {
    const std::string blanks(2 * transferBlockSize, ' ');
    // These lengths put the line end and the dots on either side of a block's edge. A dot that
    // merely starts a block is not at the start of a line and must not be removed.
    for (std::size_t length = transferBlockSize - 2; length <= transferBlockSize + 1; ++length) {
        const std::string start(length, 'x');
        // The run of blanks before "y" is two blocks long and must survive, while the same run at
        // the line's end must go, so the client cannot decide until it sees what follows.
        const auto kept = text::concat(start, "\r\n", start, ".\r\n", start, "..", blanks, "y");
        EXPECT_TRUE(capture(text::concat("+OK\r\n", kept, blanks, "\r\n.\r\n"), &PeerLink::send) == kept + "\r\n")
            << length;
    }
}

/// Answers CAPA, then every command with its own words; LIST and RETR in several lines.
void answerInKind(PeerLink& link, bool announcesPipelining) {
    link.send("+OK\r\n");
    // The mixed case in "Pipelining" checks that capabilities are matched whatever their case.
    link.send(announcesPipelining ? "TOP\r\nPipelining\r\nUIDL\r\n.\r\n" : "TOP\r\n.\r\n");
    link.readLine();
    while (const auto command = link.readLine()) {
        if (command == "LIST")
            link.send("+OK\r\n1 10\r\n2 20\r\n.\r\n");
        else if (command->starts_with("RETR"))
            link.send("+OK\r\n" + *command + "\r\n.\r\n");
        else
            link.send("+OK " + *command + "\r\n");
    }
}

TEST(Pop3Client, ADeletionWaitsForTheNextCommandOnlyWhereTheServerPipelines) {
    for (const bool announced : {false, true}) {
        const ScriptedPeer peer([&](PeerLink& link) { answerInKind(link, announced); });
        Pop3Client pop3(connectTo(peer));
        ASSERT_TRUE(pop3.askCapabilities());
        EXPECT_EQ(pop3.pipelines(), announced);
        // The callback may run as late as the next command, so the list it fills must still exist
        // then.
        std::vector<std::string> heard;
        ASSERT_TRUE(pop3.deleteWithNext(1, [&](const Pop3Reply& reply) { heard.push_back(reply.text); }));
        // Without pipelining the reply to DELE is read at once; with it, nothing has been heard
        // yet.
        EXPECT_EQ(heard.size(), announced ? 0U : 1U);
        // LIST follows DELE, so a reply still due is read first and goes to the callback;
        // otherwise it would be taken for the answer to LIST.
        EXPECT_THAT(**pop3.askSizes(), ElementsAre(Pair(1, 10), Pair(2, 20)));
        EXPECT_THAT(heard, ElementsAre("+OK DELE 1"));
    }
}

TEST(Pop3Client, LettersAskedAheadComeInTheirOrderAfterTheRepliesBeforeThem) {
    const ScriptedPeer peer([&](PeerLink& link) { answerInKind(link, true); });
    Pop3Client pop3(connectTo(peer));
    ASSERT_TRUE(pop3.askCapabilities());
    std::vector<std::string> heard;
    ASSERT_TRUE(pop3.deleteWithNext(2, [&](const Pop3Reply& reply) { heard.push_back(reply.text); }));
    ASSERT_TRUE(pop3.askLetterAhead(3));
    ASSERT_TRUE(pop3.askLetterAhead(4));
    std::string letters;
    for (int letter = 3; letter <= 4; ++letter) {
        // The first call also has to read the reply to DELE 2, which stands before the letters.
        // Capturing each letter to its end brings the next reply into place.
        EXPECT_TRUE(pop3.takeLetter()->accepted());
        EXPECT_TRUE(pop3.captureReply([&](std::string_view bytes) { letters += bytes; }, [](auto) { return true; }));
    }
    EXPECT_EQ(letters, "RETR 3\r\nRETR 4\r\n");
    EXPECT_THAT(heard, ElementsAre("+OK DELE 2"));
    EXPECT_EQ(pop3.quit()->text, "+OK QUIT");
}

// CR and LF each become a blank, hence the two blanks, and the server sees one USER line. The peer
// sends that line back as its reply.
TEST(Pop3Client, AnAccountCannotAddACommand) {
    const ScriptedPeer peer([](PeerLink& link) { link.send(*link.readLine() + "\r\n"); });
    EXPECT_EQ(Pop3Client(connectTo(peer)).sendAccount("a\r\nDELE 1")->text, "USER a  DELE 1");
}

TEST(SmtpClient, ReadsWholeRepliesAndJudgesThemByTheLastLine) {
    const ScriptedPeer peer([](PeerLink& link) {
        // A code followed by "-" announces more lines, and a bare "220" ends a reply as well. The
        // second reply begins with 250 but ends with 550, so it is a refusal. The third never gets
        // its last line before the peer ends, which must count as a lost connection.
        link.trickle("220-one\r\n220-two\r\n220\r\n250-fine\r\n550 no\r\n250-cut\r\n");
        link.readLine();
        link.readLine();
    });
    SmtpClient smtp(connectTo(peer), "here");
    const auto greeting = smtp.readGreeting();
    EXPECT_TRUE(isAccepted(greeting));
    EXPECT_THAT(greeting->lines, ElementsAre("220-one", "220-two", "220"));
    EXPECT_FALSE(isAccepted(smtp.sayHello()));
    EXPECT_TRUE(smtp.reset().failedWith(NetworkError::Lost));
}

TEST(SmtpClient, ForgetsWhatCameInTheClearAfterStartTls) {
    const test::Certificate certificate;
    const ScriptedPeer peer([&](PeerLink& link) {
        link.readLine();
        // The second line arrives in the clear together with the go-ahead. It must be thrown away,
        // or it would be taken for the answer to the EHLO sent under TLS.
        link.send("220 go on\r\n250 forged\r\n");
        link.startTls(certificate);
        link.send("250 heard " + link.readLine().value_or("") + "\r\n");
    });
    const auto trust = certificate.trust();
    platform::TrustStore roots;
    SmtpClient smtp(connectTo(peer), "here");
    EXPECT_THAT(smtp.switchToTls(roots)->lines, ElementsAre("250 heard EHLO here"));
}

// A failure to open is returned to the caller, so that refusals can be tested, and the envelope
// must hold just the line before DATA.
Result<std::string> dataOf(std::string_view preparedLetter) {
    const test::PrivateHome home;
    home.write("x.CPR", preparedLetter);
    auto letter = PreparedFile::open(home.files(), "x.CPR");
    if (!letter)
        return letter.error();
    EXPECT_THAT(letter->envelope(), ElementsAre("MAIL"));
    std::string data;
    while (!letter->atEnd())
        data += *letter->nextBlock();
    return data;
}

// The closing dot itself is not doubled, and gets a line end if the file stops right after it.
TEST(PreparedFile, DoublesDotsAndEvensLineEndsWhereverABlockEnds) {
    EXPECT_EQ(*dataOf("MAIL\r\nDATA\r\n.\r\n"), ".\r\n");
    EXPECT_EQ(*dataOf("MAIL\nDATA\n.a\n."), "..a\r\n.\r\n");
    // Holds the three kinds of line end, dots alone and before text, and a second DATA line, which
    // is only text here.
    const std::string text = "a.\r\n.\r\n\r\n.b\n.\n\nc\r.\r\nDATA\r\n";
    for (std::size_t inFirstBlock = 0; inFirstBlock <= text.size(); ++inFirstBlock) {
        // Counted from the line after DATA, the filler leaves room for inFirstBlock bytes of the
        // text in the first block, so the loop tries each cut from before the text to after it.
        const std::string filler(transferBlockSize - inFirstBlock, 'x');
        // The filler has neither dots nor line ends and comes back unchanged, so its length can be
        // cut off the result. The empty line after the closing dot is not sent.
        EXPECT_EQ(dataOf(text::concat("MAIL\r\nDATA\r\n", filler, text, ".\r\n\r\n"))->substr(filler.size()),
                  "a.\r\n..\r\n\r\n..b\r\n..\r\n\r\nc\r\n..\r\nDATA\r\n.\r\n")
            << inFirstBlock;
    }
}

TEST(PreparedFile, RefusesAFileWithoutItsDataLineOrClosingDot) {
    // The closing dot must be alone on its line, after DATA, with no text below it: "fim." and "
    // ." do not count, nor does a dot that comes before DATA.
    for (const auto* bytes : {"", ".", "MAIL\r\n.\r\n", "MAIL\r\n.\r\nDATA\r\n", "MAIL\r\nDATA\r\nfim.\r\n",
                              "MAIL\r\nDATA\r\n.\r\ncut", "MAIL\r\nDATA\r\n .\r\n"})
        EXPECT_TRUE(dataOf(bytes).failedWith(Error::BadData)) << bytes;
}

} // namespace
} // namespace quelmar::mail
