#pragma once

#include "mail/client.h"
#include "mail/dialogue/questions.h"

#include <optional>
#include <string>

namespace quelmar::mail {

/// Shows and speaks "Enviando para", the address, and the question whether that is right.
void showDestinationQuestion(Runtime& runtime, std::string_view address);

Answer confirmRecipient(Runtime& runtime, std::string_view address);

/// For a text such as "*ana", what the address book has under that nickname; empty when it has nothing.
std::string lookupStarredNickname(const Client& client, std::string_view typed);

/// One recipient: typed, by nickname, or chosen from the address book with an arrow. The field starts with the preset.
/// It may be empty; it is nothing when the user gave up.
std::optional<std::string> askRecipient(Client& client, std::string_view preset = {});

/// The same, speaking the present recipient, which stays when the user gives up.
void changeRecipient(Client& client, std::string& recipient);

} // namespace quelmar::mail
