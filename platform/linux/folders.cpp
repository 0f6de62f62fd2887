#include "platform/folders.h"

#include "platform/linux/xdg.h"

#include <filesystem>

namespace quelmar::platform {
namespace {

/// The folder that holds share/quelmar: the program's own in a build, the one above it in an installation.
std::filesystem::path installationPrefix() {
    std::error_code ignored;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    return std::filesystem::is_directory(beside / "share/quelmar", ignored) ? beside : beside.parent_path();
}

std::string currentDirectory() {
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    return error ? homeFolder() : current.string();
}

} // namespace

Folders findFolders() {
    const auto prefix = installationPrefix();
    return {.settings = configHome() + "/quelmar",
            .driveC = dataHome() + "/quelmar/c",
            .program = prefix / "share/quelmar",
            .libraries = prefix / "lib/quelmar",
            .temporary = folderFromEnvironment("TMPDIR", "/tmp"),
            .start = currentDirectory(),
            .home = homeFolder()};
}

} // namespace quelmar::platform
