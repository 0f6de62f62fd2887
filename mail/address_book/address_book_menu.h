#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Asks for one action and does it: insert an entry, edit the file, change to another, or tell its name.
void runAddressBookMenu(Client& client);

/// The nickname is taken: says so, and asks whether to choose another.
void warnOfTakenNickname(runtime::Runtime& runtime);

} // namespace quelmar::mail
