#pragma once

#include "mail/client.h"

#include <optional>
#include <string>

namespace quelmar::mail {

/// The sorted address book, in which the user chooses addresses and may delete entries. Gives the chosen ones joined
/// by commas. Nothing after Esc, or when the book has no entries left or none to show, which has then been said.
std::optional<std::string> chooseAddressesFromBook(Client& client);

} // namespace quelmar::mail
