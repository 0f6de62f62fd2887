/*
 * Gives each test a folder tree of its own and lets it use files by the program's paths.
 * PrivateHome makes the temporary root first, derives the folders from it, and builds the file
 * system on those.
 */
#include "tests/support/private_home.h"

#include "platform/path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace quelmar::test {
namespace {

platform::Folders makeFoldersIn(const std::filesystem::path& root) {
    // Starts from the real folders, so those not replaced below, such as the shipped data's, stay
    // real. Only the temporary and start folders are created here.
    auto folders = platform::findFolders();
    folders.settings = root / ".config/quelmar";
    folders.driveC = root / ".local/share/quelmar/c";
    folders.temporary = root / "tmp";
    folders.start = root / "start";
    folders.home = root;
    std::filesystem::create_directory(folders.temporary);
    std::filesystem::create_directory(folders.start);
    return folders;
}

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "quelmar-test-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own buffer.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("can't make a temporary folder");
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Relies on the members' order in the class: root_ must exist before folders_, and folders_ before
// files_.
PrivateHome::PrivateHome() : folders_(makeFoldersIn(root())), files_(folders_) {}

void PrivateHome::write(std::string_view path, std::string_view bytes) const {
    const std::filesystem::path native = files_.nativePath(path);
    std::filesystem::create_directories(native.parent_path());
    // The flush brings a failed write to light while the stream is still being checked.
    EXPECT_TRUE(std::ofstream(native, std::ios::binary) << bytes << std::flush) << "can't write " << native;
}

std::string PrivateHome::read(std::string_view path) const {
    auto bytes = files_.readFile(path);
    EXPECT_TRUE(bytes) << "can't read " << path;
    return std::move(bytes).valueOr("");
}

std::vector<std::string> PrivateHome::list(std::string_view folder) const {
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error code, a folder that doesn't exist gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(files_.nativePath(folder), ignored))
        names.push_back(platform::fromNativeName(entry.path().filename().native()));
    std::ranges::sort(names);
    return names;
}

std::string PrivateHome::settingsPath(std::string_view name) const {
    return platform::joinPath(files_.settingsDirectory(), name);
}

} // namespace quelmar::test
