#pragma once

#include "mail/settings/settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Named configurations: copies of the account's settings, so that one user can have several accounts. Names match
// without regard to case.

namespace quelmar::mail {

/// The saved names, as they are stored, in file order. The file is repaired first.
std::vector<std::string> listConfigurations(const SettingsStorage& storage);

/// The name that the configuration is stored under, which is its one name however it was typed or chosen. Nothing
/// when there is none of that name.
std::optional<std::string> findConfiguration(const SettingsStorage& storage, std::string_view name);

/// Trims every line of a file of the settings directory, and gives a section without a name the name "X".
Result<> repairIniFile(const platform::FileSystem& files, std::string_view fileName);

/// Copies the stored settings and passwords to the configuration `name` (the one of that name, if there is one),
/// which becomes the current one.
SettingsResult saveConfiguration(const SettingsStorage& storage, Settings& settings, std::string_view name);

/// Makes the configuration `name` the current one, on the disk and in `settings`, under the name that it is stored
/// under. One without an SMTP server is `NotFound`. When ORBELO.INI can't be written, `settings` stays as it was.
SettingsResult switchToConfiguration(const SettingsStorage& storage, Settings& settings, std::string_view name);

/// Its passwords go too. `NotFound` when there is no such configuration.
SettingsResult deleteConfiguration(const SettingsStorage& storage, std::string_view name);

} // namespace quelmar::mail
