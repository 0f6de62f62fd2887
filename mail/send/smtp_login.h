#pragma once

#include "mail/client.h"
#include "mail/net/smtp_client.h"

#include <optional>

namespace quelmar::mail {

/// A connection that is ready for letters: greeted, secured and logged in as the settings ask. A failure has been told
/// to the user, and one after the greeting forgets the password; a refusal of the password forgets it in the keyring
/// too.
std::optional<SmtpClient> logInToSmtp(Client& client, platform::TrustStore& trusted);

/// Writes and speaks each line of a reply.
void tellServerWords(runtime::Runtime& runtime, const SmtpReply& reply);

} // namespace quelmar::mail
