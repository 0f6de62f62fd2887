/*
 * Holds the conversation with an SMTP server one command at a time, and judges each reply by the
 * codes that the caller expects. Commands and credentials are sent in different ways, but both end
 * in `readReply`, which gathers the lines of one reply. The extensions are replaced at each EHLO,
 * so what was offered before TLS doesn't count after it.
 */
#include "mail/net/smtp_client.h"

#include "mail/mime/base64.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

/// More than any server has to say, so that one that never stops can't fill the memory.
constexpr std::size_t mostLinesKept = 100;

// "250-SIZE" is followed by more, while "250 HELP" or a bare "250" ends the reply.
bool continuesReply(std::string_view line) {
    return line.size() > 3 && line[3] == '-';
}

} // namespace

SmtpClient::SmtpClient(Connection connection, std::string localName)
    : connection_(std::move(connection)), localName_(std::move(localName)) {}

NetworkResult<SmtpReply> SmtpClient::sayExtendedHello() {
    // Emptied first, so that a refused or failed EHLO leaves no old offers behind.
    extensions_.clear();
    auto reply = smtpCommand("EHLO " + localName_, {"250"});
    if (!isAccepted(reply))
        return reply;
    for (std::size_t line = 1; line < reply->lines.size(); ++line) { // The first greets.
        // Skips the code and its separator, so "250-SIZE 1000" is kept as "SIZE". The minimum
        // matters for a line under four characters, where `substr` would throw.
        const auto words =
            std::string_view(reply->lines[line]).substr(std::min<std::size_t>(4, reply->lines[line].size()));
        extensions_.emplace_back(words.substr(0, words.find(' ')));
    }
    return reply;
}

bool SmtpClient::offersExtension(std::string_view keyword) const {
    return std::ranges::any_of(extensions_,
                               [&](const auto& offered) { return text::equalsIgnoringCase(offered, keyword); });
}

NetworkResult<SmtpReply> SmtpClient::switchToTls(platform::TrustStore& trusted) {
    if (auto reply = smtpCommand("STARTTLS", {"220"}); !isAccepted(reply))
        return reply;
    if (const auto started = connection_.startTls(trusted); !started)
        return started.error();
    return sayExtendedHello();
}

NetworkResult<SmtpReply> SmtpClient::logIn(std::string_view account, std::string_view password) {
    auto reply = smtpCommand("AUTH LOGIN", {"334"});
    if (isAccepted(reply))
        reply = sendCredential(account, {"334"});
    // The password goes out only when the account was accepted; otherwise `reply` still holds the
    // refusal or the error.
    if (isAccepted(reply))
        reply = sendCredential(password, {"235"});
    return reply;
}

NetworkResult<SmtpReply> SmtpClient::smtpCommand(std::string_view command, Codes expected) {
    if (const auto sent = connection_.sendCommand(command); !sent)
        return sent.error();
    return readReply(expected);
}

NetworkResult<SmtpReply> SmtpClient::sendCredential(std::string_view credential, Codes expected) {
    if (const auto sent = connection_.sendSecret(encodeBase64(credential), "..."); !sent)
        return sent.error();
    return readReply(expected);
}

NetworkResult<SmtpReply> SmtpClient::readReply(Codes expected) {
    SmtpReply reply;
    while (true) {
        const auto line = connection_.readReplyLine();
        if (!line)
            return line.error();
        // Lines beyond the limit are still read, or the next command would take them for its own
        // reply.
        if (reply.lines.size() < mostLinesKept)
            reply.lines.push_back(*line);
        if (!continuesReply(*line)) {
            // The last line decides, by prefix: "2" accepts "250" as well as "221".
            reply.accepted = std::ranges::any_of(expected, [&](auto code) { return line->starts_with(code); });
            return reply;
        }
    }
}

} // namespace quelmar::mail
