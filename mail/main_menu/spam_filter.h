#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Lets the family's spam killer clean the mailbox, and waits for it. Does nothing where it isn't installed.
void runSpamFilterProgram(Client& client);

} // namespace quelmar::mail
