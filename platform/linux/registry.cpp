/*
 * Answers certain registry reads with what Linux has in their place. Under the current user's root
 * these are personal folders, taken from user-dirs.dirs; under the other they are MBROLA voice
 * files. The path must begin with the root's key, in whatever case, and the rest of it goes to the
 * lookup for that root.
 */
#include "platform/registry.h"

#include "platform/linux/xdg.h"
#include "platform/path.h"
#include "text/strings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quelmar::platform {
namespace {

// Ties a registry value's name to the variable that holds its place, and to the folder below home
// that serves when the file has no line for it.
struct ShellFolder {
    std::string_view name;
    std::string_view variable;
    std::string_view usualPlace;
};

constexpr ShellFolder shellFolders[] = {
    {"Desktop", "XDG_DESKTOP_DIR", "Desktop"},
    {"Personal", "XDG_DOCUMENTS_DIR", "Documents"},
    {"Documents", "XDG_DOCUMENTS_DIR", "Documents"},
    {"Downloads", "XDG_DOWNLOAD_DIR", "Downloads"},
    {"{374DE290-123F-4565-9164-39C4925E467B}", "XDG_DOWNLOAD_DIR", "Downloads"},
    {"My Music", "XDG_MUSIC_DIR", "Music"},
    {"My Pictures", "XDG_PICTURES_DIR", "Pictures"},
    {"My Video", "XDG_VIDEOS_DIR", "Videos"},
    {"Templates", "XDG_TEMPLATES_DIR", "Templates"},
};

/// The lines of user-dirs.dirs read XDG_DESKTOP_DIR="$HOME/Área de Trabalho".
std::string placeOf(const ShellFolder& folder) {
    constexpr std::string_view home = "$HOME";
    // With the equals sign and quote included, a longer variable name or a line that is commented
    // out doesn't match.
    const auto opening = text::concat(folder.variable, "=\"");
    std::ifstream directories(configHome() + "/user-dirs.dirs");
    for (std::string line; std::getline(directories, line);) {
        if (!line.starts_with(opening))
            continue;
        // In XDG_MUSIC_DIR="$HOME/Som" the opening takes 15 characters and the last quote is at
        // 24, which leaves the 9 of $HOME/Som. The home folder then replaces the first five.
        const auto place = line.substr(opening.size(), line.rfind('"') - opening.size());
        return place.starts_with(home) ? homeFolder() + place.substr(home.size()) : place;
    }
    return text::concat(homeFolder(), "/", folder.usualPlace);
}

std::optional<std::string> findShellFolder(std::string_view name) {
    for (const auto& folder : shellFolders)
        if (text::equalsIgnoringCase(folder.name, name))
            return fromNativeName(placeOf(folder));
    return std::nullopt;
}

std::optional<std::string> findMbrolaVoice(std::string_view name) {
    if (name.empty() || hasFolder(name))
        return std::nullopt;
    // An empty variable counts as unset. The user's own data folder is searched before the
    // system's.
    const char* systemFolders = std::getenv("XDG_DATA_DIRS");
    const auto dataFolders =
        dataHome() + ':' + (systemFolders && *systemFolders ? systemFolders : "/usr/local/share:/usr/share");
    const auto voice = toNativeName(name);
    for (const auto folder : text::split(dataFolders, ':')) {
        // For "br1" this tries br1/br1, br1 and voices/br1 below each mbrola folder. Asking for a
        // regular file keeps the folder br1 from passing as the voice.
        for (const auto& place : {text::concat(voice, "/", voice), voice, "voices/" + voice}) {
            std::error_code ignored;
            if (const auto path = text::concat(folder, "/mbrola/", place);
                std::filesystem::is_regular_file(path, ignored))
                return fromNativeName(path);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> readRegistryString(RegistryRoot root, std::string_view path) {
    const auto key = root == RegistryRoot::CurrentUser ? shellFoldersKey : mbrolaDatabasesKey;
    if (!text::startsWithIgnoringCase(path, key))
        return std::nullopt;
    const auto rest = path.substr(key.size());
    if (root == RegistryRoot::CurrentUser)
        return findShellFolder(rest);
    // After the key, "br1\" asks for the voice "br1"; without the closing backslash nothing is
    // found.
    return rest.ends_with('\\') ? findMbrolaVoice(rest.substr(0, rest.size() - 1)) : std::nullopt;
}

} // namespace quelmar::platform
