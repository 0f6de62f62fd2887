#pragma once

#include "platform/calendar.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::platform {

class LeftoverSweep;
class PathResolver;

struct FileInfo {
    std::string name; ///< without its folder
    std::uint64_t size = 0;
    Timestamp modified;
    bool isFolder = false;
    std::uint64_t identity = 0; ///< changes when another file takes the name
};

/// The disk, reached by our kind of path (see path.h).
///
/// Names match without regard to case, an exact match first. A relative path starts at the start directory; an empty
/// one names nothing. "c:" is the user's data folder, except that "c:\zelvin\som" and "c:\zelvin\ustanitts" lead to the
/// shipped data. What is created is private to the user. Files may be opened and read on several threads at once.
class FileSystem {
public:
    explicit FileSystem(const Folders& folders);
    ~FileSystem();

    std::string settingsDirectory() const;
    std::string programDirectory() const;
    std::string libraryDirectory() const;
    std::string temporaryDirectory() const;
    std::string startDirectory() const;

    /// Something has this name. Cheap however full its folder is.
    bool exists(std::string_view path) const;
    bool canOpenFile(std::string_view path) const;
    bool isDirectoryAccessible(std::string_view path) const;
    bool isSameFile(std::string_view a, std::string_view b) const;
    Result<FileInfo> info(std::string_view path) const;

    /// The names of a folder's ordinary files (no folders, nothing hidden), in no particular order. A listing, like the
    /// first write in a folder in a run, removes the hidden files that writes cut short by a kill or a crash left.
    Result<std::vector<std::string>> listNames(std::string_view folder) const;

    /// The same files with their sizes and dates, for the names that `wanted` accepts.
    Result<std::vector<FileInfo>> listFiles(std::string_view folder,
                                            const std::function<bool(std::string_view)>& wanted) const;

    /// Only ordinary files open: a folder, pipe or device gives `ReadFailed`.
    Result<InputFile> open(std::string_view path) const;
    Result<std::string> readFile(std::string_view path) const;

    /// Fails with `AlreadyExists` when the name is taken, now or when the file is committed.
    Result<OutputFile> createNew(std::string_view path) const;

    /// A new file in `folder`, named `prefix`, some random characters and `suffix` when it is committed.
    Result<OutputFile> createUnique(std::string_view folder, std::string_view prefix, std::string_view suffix) const;

    /// A hidden file in `folder` that keeps its name when committed, for a caller that names it once it is whole.
    /// Left uncommitted by a kill, it is swept like any other write's.
    Result<OutputFile> createHidden(std::string_view folder) const;

    /// Written beside `path`, and put in its place by `commit`. The file need not exist; a read-only one is refused.
    Result<OutputFile> replace(std::string_view path) const;

    /// Adds to a file that exists: `replace`, beginning with what the file holds.
    Result<OutputFile> append(std::string_view path) const;

    /// `replace`, one write and `commit`.
    Result<> writeFile(std::string_view path, std::string_view bytes, Sync sync = Sync::Now) const;

    /// Never replaces: fails with `AlreadyExists` when the new name is taken. Both names are on one disk.
    Result<> rename(std::string_view from, std::string_view to) const;

    Result<> setModified(std::string_view path, Timestamp modified) const;

    /// Whether its folder lets the file be erased. Erasing may still fail.
    bool canRemove(std::string_view path) const;

    /// Erases a file or an empty folder.
    Result<> remove(std::string_view path) const;

    /// Makes the last level only, and fails with `AlreadyExists` when the name is taken.
    Result<> makeFolder(std::string_view path) const;

    /// Makes every level that is missing.
    Result<> makeFolders(std::string_view path) const;

    /// Puts on the disk these files, committed with `Sync::Soon`, and their folders' entries; nothing that other
    /// programs wrote. Fails when one of them is gone.
    Result<> syncFiles(const std::vector<std::string>& paths) const;

    /// Puts on the disk the renaming or erasing of this file.
    Result<> syncFolderEntry(std::string_view path) const;

    /// The absolute path by which the system, and so an outside program, knows the file.
    std::string nativePath(std::string_view path) const;

private:
    Handle openHandle(std::string_view path, int flags) const;

    Folders folders_;
    std::unique_ptr<PathResolver> resolver_;
    std::unique_ptr<LeftoverSweep> leftovers_;
};

} // namespace quelmar::platform
