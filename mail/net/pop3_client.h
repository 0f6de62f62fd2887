#pragma once

#include "mail/mime/byte_sink.h"
#include "mail/net/connection.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::mail {

struct Pop3Reply {
    std::string text; ///< the status line, "+OK" or "-ERR" included

    bool accepted() const { return text.starts_with('+'); }

    /// The first (0) or a later run of digits in the text; 0 when there is none.
    std::uint64_t number(int index) const;

    /// A refusal that the server marks as no judgement of the login (RFC 3206): the mailbox is in use, logins come
    /// too often, or the server is at fault ("[IN-USE]", "[LOGIN-DELAY]", "[SYS/TEMP]", "[SYS/PERM]", in any case).
    bool isRefusedForItsOwnReasons() const;
};

/// The client's side of POP3 (RFC 1939). An operation fails only when the connection does: a refusal is a reply.
///
/// Where the server pipelines, some commands need not wait for their replies: each reply is read, in the order of
/// the commands, when a later reply is needed or `settle` asks, and its handler hears it. Elsewhere those commands
/// wait for their replies as the others do.
class Pop3Client {
public:
    using ReplyHandler = std::function<void(const Pop3Reply&)>;

    explicit Pop3Client(Connection connection) : connection_(std::move(connection)) {}

    /// Asks whether the server pipelines (RFC 2449, 6.6). Until then, it is taken not to.
    NetworkResult<> askCapabilities();

    bool pipelines() const { return pipelines_; }

    /// Reads the replies to every command that went out ahead.
    NetworkResult<> settle();

    /// Reads and throws away whatever the server still owes, wherever the conversation stands: the rest of a letter
    /// being captured, and every reply that went out ahead with the letters asked ahead. The next command's reply then
    /// comes next, so a session stopped midway can still end with the deletions that were sent, and no other.
    NetworkResult<> skipOwedReplies();

    NetworkResult<Pop3Reply> readGreeting();
    NetworkResult<Pop3Reply> sendAccount(std::string_view account);
    NetworkResult<Pop3Reply> sendPassword(std::string_view password);

    /// The reply's numbers are the count of letters and their total size.
    NetworkResult<Pop3Reply> askTotals() { return command("STAT"); }

    /// The reply's numbers are the letter's number and its size.
    NetworkResult<Pop3Reply> askSize(int letter);

    /// The size of each letter, by its number (LIST without one). Nothing when the server refuses to tell.
    NetworkResult<std::optional<std::map<int, std::uint64_t>>> askSizes();

    /// When one of these two is accepted, `captureReply` must follow.
    NetworkResult<Pop3Reply> askHeader(int letter);
    NetworkResult<Pop3Reply> askLetter(int letter);

    /// Where the server pipelines: `askLetter`, sent at once, so that the server sends the letter after whatever it is
    /// sending. `takeLetter` gives the replies of the letters asked so, in their order, and no other command may come
    /// before each letter asked ahead is taken.
    NetworkResult<> askLetterAhead(int letter);
    NetworkResult<Pop3Reply> takeLetter();

    /// Reads a letter or header up to its terminator, in the form of a letter file: every line ends in CR LF, has no
    /// blanks at its end, and has lost the dot that the server doubled. Memory doesn't depend on the length of a line.
    NetworkResult<> captureReply(const ByteSink& sink, const TransferProgress& progress);

    /// Marks the letter, and goes out with the next command. The letter is gone only after an accepted `quit`.
    NetworkResult<> deleteWithNext(int letter, ReplyHandler handler);
    NetworkResult<Pop3Reply> undoDeletions() { return command("RSET"); }
    NetworkResult<Pop3Reply> quit() { return command("QUIT"); }

private:
    /// A reply still to be read: for its handler, or, without one, for the caller (a letter asked ahead, or the reply
    /// to the command just sent).
    struct AwaitedReply {
        ReplyHandler handler;
        bool isMultiLine = false; ///< when accepted
    };

    enum class ReplyForm { Line, Lines };

    NetworkResult<Pop3Reply> command(std::string_view line, ReplyForm form = ReplyForm::Line);
    /// The first reply awaited for the caller.
    NetworkResult<Pop3Reply> takeReply();
    /// With the commands held for it.
    NetworkResult<> sendNow(std::string_view line);
    NetworkResult<> sendWithNext(std::string_view line, ReplyHandler handler);
    NetworkResult<> answerNow(std::string_view line, const ReplyHandler& handler);
    bool isTerminator(std::string_view line) const;

    Connection connection_;
    bool pipelines_ = false;
    std::deque<AwaitedReply> awaited_; ///< of commands sent, in their order
    std::deque<ReplyHandler> held_;    ///< of commands that go with the next
    bool isInMultiLineReply_ = false;  ///< its status line was taken, and its terminator not yet
    bool isAtLineStart_ = true;        ///< of such a reply
};

/// The server answered, and agreed.
inline bool isAccepted(const NetworkResult<Pop3Reply>& reply) {
    return reply && reply->accepted();
}

} // namespace quelmar::mail
