#pragma once

#include "mail/settings/settings.h"
#include "platform/file_system.h"
#include "runtime/settings_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// The settings that name the folders of received letters and of letters to send.
constexpr std::string_view letterFolderKeys[] = {"DIRRECEBE", "DIRENVIA"};

/// Every folder that some settings keep letters in: those of `inForce`, those stored for the current settings and those
/// of each named configuration. A file there under a letter's name would be listed as a letter, or transmitted. Some
/// may be empty.
std::vector<std::string> everyLetterFolder(const SettingsStorage& storage, const Settings& inForce);

/// What the shipped settings give for one of `letterFolderKeys`; empty when they give nothing.
std::string defaultLetterFolder(const platform::FileSystem& files, std::string_view key);

/// Makes, with their parents, the letter folders that the settings name on drive "c:", and the folders that deleted
/// letters go to. A missing folder elsewhere may be a disk that is not there now, so it is left alone. A folder that
/// can't be made is reported by the command that needs it.
void makeOwnFolders(const platform::FileSystem& files, const runtime::SettingsFile& settings);

} // namespace quelmar::mail
