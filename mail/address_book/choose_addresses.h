#pragma once

#include "mail/client.h"

#include <optional>
#include <string>

namespace quelmar::mail {

/// The sorted address book, in which the user chooses addresses and may delete entries. Gives the chosen ones joined
/// by commas, and the empty text after Esc. Nothing when there is no book to show, which has then been said.
std::optional<std::string> chooseAddressesFromBook(Client& client);

} // namespace quelmar::mail
