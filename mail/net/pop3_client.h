#pragma once

#include "mail/mime/byte_sink.h"
#include "mail/net/connection.h"

#include <cstdint>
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
class Pop3Client {
public:
    explicit Pop3Client(Connection connection) : connection_(std::move(connection)) {}

    NetworkResult<Pop3Reply> readGreeting();
    NetworkResult<Pop3Reply> sendAccount(std::string_view account);
    NetworkResult<Pop3Reply> sendPassword(std::string_view password);

    /// The reply's numbers are the count of letters and their total size.
    NetworkResult<Pop3Reply> askTotals() { return command("STAT"); }

    /// The reply's numbers are the letter's number and its size.
    NetworkResult<Pop3Reply> askSize(int letter);

    /// When one of these two is accepted, `captureReply` must follow.
    NetworkResult<Pop3Reply> askHeader(int letter);
    NetworkResult<Pop3Reply> askLetter(int letter);

    /// Reads a letter or header up to its terminator, in the form of a letter file: every line ends in CR LF, has no
    /// blanks at its end, and has lost the dot that the server doubled. Memory doesn't depend on the length of a line.
    NetworkResult<> captureReply(const ByteSink& sink, const TransferProgress& progress);

    /// Marks the letter. It is gone only after an accepted `quit`.
    NetworkResult<Pop3Reply> deleteLetter(int letter);
    NetworkResult<Pop3Reply> undoDeletions() { return command("RSET"); }
    NetworkResult<Pop3Reply> quit() { return command("QUIT"); }

private:
    NetworkResult<Pop3Reply> command(std::string_view line);
    bool isTerminator(std::string_view line) const;

    Connection connection_;
};

/// The server answered, and agreed.
inline bool isAccepted(const NetworkResult<Pop3Reply>& reply) {
    return reply && reply->accepted();
}

} // namespace quelmar::mail
