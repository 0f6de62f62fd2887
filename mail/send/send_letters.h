#pragma once

#include "mail/client.h"

#include <string>
#include <vector>

namespace quelmar::mail {

/// Transmits every prepared letter, the oldest first. One that the server took is erased, or kept as transmitted; any
/// other stays prepared, unless the user has it erased.
void sendLetters(Client& client);

/// The same for these letters of the send directory only, in this order.
void sendLetters(Client& client, const std::vector<std::string>& fileNames);

} // namespace quelmar::mail
