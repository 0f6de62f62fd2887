#pragma once

#include "mail/client.h"

#include <string>
#include <vector>

namespace quelmar::mail {

/// The prepared letters that go out through the account in force (`isLetterToSendIn`): those written in its
/// configuration, and those whose names tell of none. Fails when the send directory can't be listed.
Result<std::vector<platform::FileInfo>> listLettersToSend(const Client& client);

/// 0 when the send directory can't be listed.
int countLettersToSend(const Client& client);

/// Transmits every letter to send, the oldest first. One that the server took is erased, or kept as transmitted; any
/// other stays prepared, unless the user has it erased.
void sendLetters(Client& client);

/// The same for these letters of the send directory only, in this order. Another configuration's stay prepared.
void sendLetters(Client& client, std::vector<std::string> fileNames);

} // namespace quelmar::mail
