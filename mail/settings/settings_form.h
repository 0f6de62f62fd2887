#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Edits the account's settings, offers to make the folders that they name, and stores them.
void editSettingsForm(Client& client);

/// Says what went wrong, if anything did. True when the change has taken effect, even if a password wasn't kept.
bool reportSettingsResult(runtime::Runtime& runtime, const SettingsResult& result);

} // namespace quelmar::mail
