#pragma once

#include "mail/net/connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

struct SmtpReply {
    std::vector<std::string> lines; ///< as the server sent them, each with its code
    bool accepted = false;          ///< it is the reply that lets the conversation go on
};

/// The client's side of SMTP (RFC 5321). An operation fails only when the connection does: a refusal is a reply.
class SmtpClient {
public:
    /// `localName` is how this machine introduces itself.
    SmtpClient(Connection connection, std::string localName);

    NetworkResult<SmtpReply> readGreeting() { return readReply({"220"}); }
    NetworkResult<SmtpReply> sayHello() { return smtpCommand("HELO " + localName_, {"250"}); }

    /// Keeps the extensions that the server offers.
    NetworkResult<SmtpReply> sayExtendedHello();

    /// The last EHLO's reply named it ("8BITMIME"), in any case (RFC 5321, 4.1.1.1).
    bool offersExtension(std::string_view keyword) const;

    /// STARTTLS, the handshake, and the new EHLO that the server then expects (RFC 3207).
    NetworkResult<SmtpReply> switchToTls(platform::TrustStore& trusted);

    /// AUTH LOGIN. Gives the last reply, or the first that refuses.
    NetworkResult<SmtpReply> logIn(std::string_view account, std::string_view password);

    /// A MAIL FROM or RCPT TO line.
    NetworkResult<SmtpReply> sendEnvelopeLine(std::string_view line) { return smtpCommand(line, {"250", "251"}); }

    /// When it is accepted, `sendData` follows, up to and including the closing dot, and then `readVerdict`.
    NetworkResult<SmtpReply> beginData() { return smtpCommand("DATA", {"354"}); }
    NetworkResult<> sendData(std::string_view bytes) { return connection_.sendData(bytes); }
    NetworkResult<SmtpReply> readVerdict() { return readReply({"2"}); }

    /// Makes the server forget the sender and recipients of a letter that it refused.
    NetworkResult<SmtpReply> reset() { return smtpCommand("RSET", {"2"}); }

    NetworkResult<SmtpReply> quit() { return smtpCommand("QUIT " + localName_, {"2"}); }

private:
    using Codes = std::initializer_list<std::string_view>;

    NetworkResult<SmtpReply> smtpCommand(std::string_view command, Codes expected);
    NetworkResult<SmtpReply> sendCredential(std::string_view credential, Codes expected);

    /// Reads one reply, however many lines it takes (RFC 5321, 4.2.1).
    NetworkResult<SmtpReply> readReply(Codes expected);

    Connection connection_;
    std::string localName_;
    std::vector<std::string> extensions_;
};

/// The server answered, and agreed.
inline bool isAccepted(const NetworkResult<SmtpReply>& reply) {
    return reply && reply->accepted;
}

} // namespace quelmar::mail
