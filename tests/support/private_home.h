#pragma once

#include "platform/file_system.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::test {

/// A new folder, erased with all that it holds when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A user's folders, empty and of this test's own, with the real shipped data. Paths are of the program's kind.
class PrivateHome {
public:
    PrivateHome();

    const std::filesystem::path& root() const { return root_.path(); }
    const platform::Folders& folders() const { return folders_; }
    const platform::FileSystem& files() const { return files_; }

    /// Writes a file, making its folders.
    void write(std::string_view path, std::string_view bytes) const;

    /// Fails the test when the file can't be read.
    std::string read(std::string_view path) const;

    /// Everything in a folder, hidden files too, sorted.
    std::vector<std::string> list(std::string_view folder) const;

    std::string settingsPath(std::string_view name = "ORBELO.INI") const;

private:
    TemporaryFolder root_;
    platform::Folders folders_;
    platform::FileSystem files_;
};

} // namespace quelmar::test
