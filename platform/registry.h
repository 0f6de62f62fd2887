#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

/// Under `CurrentUser`; its values are "Desktop", "Personal", "My Music" and so on.
constexpr std::string_view shellFoldersKey = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders\)";

/// Under `LocalMachine`; it has a key for each installed voice, whose default value is the voice's path.
constexpr std::string_view mbrolaDatabasesKey = R"(SOFTWARE\TCTS\Mbrola\databases\)";

/// Reads the value whose name follows the last backslash of `path`; an empty name is the key's default value.
/// This is a view of the two keys above, made from what the system knows.
std::optional<std::string> readRegistryString(RegistryRoot root, std::string_view path);

} // namespace quelmar::platform
