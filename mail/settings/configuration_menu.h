#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Asks for one action and does it: make an account, edit it, or save, recover or remove a named configuration.
void runConfigurationMenu(Client& client);

/// Asks for a saved configuration and makes it the current one.
void recoverConfiguration(Client& client);

/// The program's name and the configuration's.
void showConfigurationInCaption(Client& client);

} // namespace quelmar::mail
