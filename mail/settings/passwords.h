#pragma once

#include "mail/settings/storage.h"

#include <optional>
#include <string>
#include <string_view>

// Passwords kept between runs. They go to the keyring, never to a file, each labelled with the server, port and account
// that it was typed for, and are given only to the same. Earlier installations left them in the settings files, in
// base64: such a value is still read, for the server, port and account of the settings that were beside it when it was
// first read (that use is recorded beside it then), and is erased when the keyring takes its place.

namespace quelmar::mail {

enum class MailService { Smtp, Pop3 };

/// Whose passwords: those of the named configuration (in any case of letters), or of `currentSettingsSlot`.
using PasswordSlot = std::optional<std::string_view>;
constexpr PasswordSlot currentSettingsSlot;

/// Where a password goes: one account on one server.
struct PasswordUse {
    std::string server;
    int port = 0;
    std::string account;

    bool operator==(const PasswordUse&) const = default;
};

/// The use named by the settings that the slot stands for, as they are stored: the client's section, or the
/// configuration's.
PasswordUse savedPasswordUse(const SettingsStorage& storage, PasswordSlot slot, MailService service);

/// Records the use of each password of the old form that has none recorded yet, in the current settings and in every
/// named configuration. Done at start, so that a later hand edit of the settings beside it, or a copy of the section,
/// doesn't change the account that it is given to.
void recordOldFormUses(const SettingsStorage& storage);

/// Empty when none is stored for `use`.
std::string loadStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service,
                               const PasswordUse& use);

/// Takes the place of the one stored, whatever it was for. An empty password removes the stored one.
SettingsResult storePassword(const SettingsStorage& storage, PasswordSlot slot, MailService service,
                             std::string_view password, const PasswordUse& use);

SettingsResult removeStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service);

/// For both services.
SettingsResult removeStoredPasswords(const SettingsStorage& storage, PasswordSlot slot);

/// Gives the configuration `to` each password of the old form that the current settings hold for the use that its
/// settings name, unless it has one of its own for that use: in the keyring, or where that won't take it, beside its
/// settings in the same form with the same record. Done before the current settings become another configuration's,
/// so that the password stays with its account.
SettingsResult handOverOldFormPasswords(const SettingsStorage& storage, std::string_view to);

/// Gives `to` the passwords of `from` that were typed for the settings of `to`. Where there is none, or the keyring
/// won't take one, the one that `to` had is still removed: it belongs to another account, and must not be sent to this
/// one's server.
SettingsResult copyStoredPasswords(const SettingsStorage& storage, PasswordSlot from, PasswordSlot to);

} // namespace quelmar::mail
