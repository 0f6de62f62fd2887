#pragma once

#include "mail/settings/storage.h"

#include <optional>
#include <string>
#include <string_view>

// Passwords kept between runs. They go to the keyring, never to a file. Earlier installations left them in the settings
// files, in base64: such a value is still read, and is erased when the keyring takes its place.

namespace quelmar::mail {

enum class MailService { Smtp, Pop3 };

/// Whose passwords: those of the named configuration (in any case of letters), or of `currentSettingsSlot`.
using PasswordSlot = std::optional<std::string_view>;
constexpr PasswordSlot currentSettingsSlot;

/// Empty when none is stored.
std::string loadStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service);

/// An empty password removes the stored one.
SettingsResult storePassword(const SettingsStorage& storage, PasswordSlot slot, MailService service,
                             std::string_view password);

SettingsResult removeStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service);

/// For both services.
SettingsResult removeStoredPasswords(const SettingsStorage& storage, PasswordSlot slot);

/// Gives `to` the passwords of `from`. Where the keyring won't take one, the one that `to` had is still removed: it
/// belongs to another account, and must not be sent to this one's server.
SettingsResult copyStoredPasswords(const SettingsStorage& storage, PasswordSlot from, PasswordSlot to);

} // namespace quelmar::mail
