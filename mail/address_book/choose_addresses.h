#pragma once

#include "mail/address_book/address_book.h"
#include "mail/client.h"

#include <optional>
#include <vector>

namespace quelmar::mail {

/// The sorted address book, in which the user chooses entries and may delete some. Gives the chosen ones in the list's
/// order, at least one. Nothing after Esc, or when the book has no entries left or none to show, which has then been
/// said.
std::optional<std::vector<TApelido>> chooseAddressesFromBook(Client& client);

} // namespace quelmar::mail
