#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Asks for options and carries them out, until Esc.
void runMainMenu(Client& client);

} // namespace quelmar::mail
