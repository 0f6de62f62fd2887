#pragma once

#include "mail/client.h"
#include "mail/net/pop3_client.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quelmar::mail {

struct MailboxTotals {
    int letterCount = 0;
    std::uint64_t size = 0;
};

struct Pop3Session {
    Pop3Client server;
    std::optional<MailboxTotals> totals; ///< nothing when the server refused to tell
    std::string totalsRefusal;           ///< why not, in the server's words
};

struct LoginFailure {
    enum class Cause {
        NoTls,
        AccountRefused,
        PasswordRefused,
        ServerRefused, ///< the login, for a reason of the server's own that it named, and not for the password
        Cancelled,     ///< by the user's Esc, while the server was awaited
        NoAnswer,      ///< the server said nothing for too long
        Other,
    };

    Cause cause = Cause::Other;
    std::string refusal; ///< in the server's words
};

enum class BlankPassword { Ask, Send };

/// Connects, logs in and asks what the mailbox holds. Only a failure to connect has been told to the user. A password
/// that was sent and not accepted is forgotten, unless the user gave up waiting for the answer or the server said that
/// it refused for a reason of its own; one that the server refused is forgotten in the keyring too.
Result<Pop3Session, LoginFailure> logInToPop3(Client& client, platform::TrustStore& trusted, BlankPassword blank);

/// Says that the server didn't like the connection, and then its own words.
void reportServersRefusal(Client& client, std::string_view words);

} // namespace quelmar::mail
