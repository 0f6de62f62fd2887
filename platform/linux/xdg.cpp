/*
 * Finds the user's home, configuration and data folders from environment variables, with a default
 * for each that is unset or not absolute.
 */
#include "platform/linux/xdg.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quelmar::platform {

std::string folderFromEnvironment(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : fallback;
}

std::string homeFolder() {
    if (auto home = folderFromEnvironment("HOME", ""); !home.empty())
        return home;
    // Without a usable HOME, the account's entry decides, and the root folder is the last resort.
    const passwd* account = getpwuid(getuid());
    return account ? account->pw_dir : "/";
}

std::string configHome() {
    return folderFromEnvironment("XDG_CONFIG_HOME", homeFolder() + "/.config");
}

std::string dataHome() {
    return folderFromEnvironment("XDG_DATA_HOME", homeFolder() + "/.local/share");
}

} // namespace quelmar::platform
