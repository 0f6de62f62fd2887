/*
 * Carries out the program's file operations on Linux, taking paths in the program's own form and
 * turning them into native ones. Reading goes through `openHandle`, which tries the name as
 * spelled before it searches for another spelling. New contents are written to a locked hidden
 * file in the target's folder, and `OutputFile::commit` gives it its final name, so a write that
 * fails midway leaves the old file whole. Listings and first writes in a folder also sweep away
 * hidden files that earlier runs left. Failures are mostly read from `errno`, so it must be
 * consulted before another call changes it.
 */
#include "platform/file_system.h"

#include "platform/linux/file_calls.h"
#include "platform/linux/file_errors.h"
#include "platform/linux/file_leftovers.h"
#include "platform/linux/path_resolver.h"
#include "platform/path.h"
#include "text/strings.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::platform {
namespace {

constexpr mode_t privateFolder = 0700;
constexpr std::string_view randomCharacters = "XXXXXX"; // as mkostemps wants them
constexpr std::size_t copyBlockSize = 64 * 1024;

std::optional<struct stat> statusOf(const Handle& handle) {
    struct stat status {};
    return handle && fstat(handle.number(), &status) == 0 ? std::optional(status) : std::nullopt;
}

// The identity is the inode number, which tells files apart only within one file system.
FileInfo describe(std::string name, const struct stat& status) {
    const auto modified =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return {.name = std::move(name),
            .size = static_cast<std::uint64_t>(status.st_size),
            .modified = Timestamp(modified),
            .isFolder = S_ISDIR(status.st_mode),
            .identity = status.st_ino};
}

// Flags of 0 follow symbolic links, so a link to an ordinary file counts as one, and a link that
// leads nowhere doesn't.
std::optional<struct stat> statusOfOrdinaryFile(int folder, const dirent& entry) {
    struct stat status {};
    const bool isOrdinary = fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    return isOrdinary ? std::optional(status) : std::nullopt;
}

// This takes in the entries "." and ".." as well.
bool isHidden(const dirent& entry) {
    return entry.d_name[0] == '.';
}

struct HiddenFile {
    Handle handle;
    std::string nativePath;
};

/// Locked, so that a sweep of leftovers passes it by. The first write in a folder in a run sweeps what earlier runs
/// left there.
Result<HiddenFile> createHiddenFile(LeftoverSweep& leftovers, const std::string& nativeFolder) {
    leftovers.sweepOnce(nativeFolder);
    auto nativePath = text::concat(nativeFolder, "/", besidePrefix, randomCharacters);
    // mkostemp writes the chosen characters over the X's, so `nativePath` holds the real name
    // afterwards. The X's must stay at its end.
    Handle handle(mkostemp(nativePath.data(), O_CLOEXEC));
    if (!handle)
        return lastFileError(Error::WriteFailed);
    lockForWriting(handle);
    return HiddenFile{std::move(handle), std::move(nativePath)};
}

// "/home/a/b.txt" gives "/home/a", without the slash.
std::string nativeFolderOf(const std::string& nativePath) {
    return nativePath.substr(0, nativePath.rfind('/'));
}

// Must directly follow the call that it judges, since it reads that call's `errno`.
Result<> outcome(bool succeeded) {
    return succeeded ? Result<>() : lastFileError(Error::WriteFailed);
}

// Tries the deepest folder first and climbs only while a parent is missing. With only "/a" there,
// "/a/b/c" fails with ENOENT, "/a/b" is made, and "/a/b/c" is tried again. The empty path ends the
// climb.
Result<> makeNativeFolders(const std::string& path) {
    if (mkdir(path.c_str(), privateFolder) == 0 || errno == EEXIST)
        return {};
    if (errno != ENOENT || path.empty())
        return lastFileError(Error::WriteFailed);
    if (const auto parent = makeNativeFolders(path.substr(0, path.rfind('/'))); !parent)
        return parent;
    // Another program may have made the folder since the first try, which is as good.
    return outcome(mkdir(path.c_str(), privateFolder) == 0 || errno == EEXIST);
}

/// Replacing a symbolic link would cut it, so the file that it leads to is replaced.
std::string followLinks(const std::string& nativePath) {
    std::error_code error;
    const auto target = std::filesystem::canonical(nativePath, error);
    // A file that doesn't exist yet has no canonical path, so its name is used as it came.
    return error ? nativePath : target.string();
}

} // namespace

FileSystem::FileSystem(const Folders& folders)
    : folders_(folders), resolver_(std::make_unique<PathResolver>(folders)),
      leftovers_(std::make_unique<LeftoverSweep>()) {}

// Defined here, where `PathResolver` and `LeftoverSweep` are complete types, as `unique_ptr` needs
// to delete them.
FileSystem::~FileSystem() = default;

std::string FileSystem::settingsDirectory() const {
    return fromNativeName(folders_.settings);
}

std::string FileSystem::programDirectory() const {
    return fromNativeName(folders_.program);
}

std::string FileSystem::libraryDirectory() const {
    return fromNativeName(folders_.libraries);
}

std::string FileSystem::temporaryDirectory() const {
    return fromNativeName(folders_.temporary);
}

std::string FileSystem::startDirectory() const {
    return fromNativeName(folders_.start);
}

bool FileSystem::exists(std::string_view path) const {
    // O_PATH needs no permission to read the file, and O_NOFOLLOW opens a link itself, so a link
    // that leads nowhere still counts as a taken name.
    return static_cast<bool>(openHandle(path, O_PATH | O_NOFOLLOW));
}

bool FileSystem::canOpenFile(std::string_view path) const {
    return static_cast<bool>(open(path));
}

bool FileSystem::isDirectoryAccessible(std::string_view path) const {
    const auto folder = openHandle(path, O_PATH | O_DIRECTORY);
    // Asks whether the folder may be entered, which is a separate permission from listing it.
    return folder && faccessat(folder.number(), ".", X_OK, 0) == 0;
}

bool FileSystem::isSameFile(std::string_view a, std::string_view b) const {
    const auto first = statusOf(openHandle(a, O_PATH));
    const auto second = statusOf(openHandle(b, O_PATH));
    // Inode numbers repeat across file systems, so the device must match too. Two links to one
    // file are the same file.
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

Result<FileInfo> FileSystem::info(std::string_view path) const {
    const auto status = statusOf(openHandle(path, O_PATH));
    if (!status)
        return lastFileError(Error::ReadFailed);
    return describe(std::string(fileNameOf(path)), *status);
}

Result<std::vector<std::string>> FileSystem::listNames(std::string_view folder) const {
    std::vector<std::string> names;
    const bool listed = forEachEntry(nativePath(folder), [&](int opened, const dirent& entry) {
        if (isHidden(entry))
            leftovers_->sweepEntry(opened, entry);
        else if (entry.d_type == DT_REG || statusOfOrdinaryFile(opened, entry))
            names.push_back(fromNativeName(entry.d_name));
    });
    if (!listed)
        return lastFileError(Error::ReadFailed);
    return names;
}

Result<std::vector<FileInfo>> FileSystem::listFiles(std::string_view folder,
                                                    const std::function<bool(std::string_view)>& wanted) const {
    std::vector<FileInfo> files;
    const bool listed = forEachEntry(nativePath(folder), [&](int opened, const dirent& entry) {
        if (isHidden(entry))
            return leftovers_->sweepEntry(opened, entry);
        auto name = fromNativeName(entry.d_name);
        // Asked before the status call, so that unwanted names don't cost one.
        if (!wanted(name))
            return;
        if (const auto status = statusOfOrdinaryFile(opened, entry))
            files.push_back(describe(std::move(name), *status));
    });
    if (!listed)
        return lastFileError(Error::ReadFailed);
    return files;
}

Result<InputFile> FileSystem::open(std::string_view path) const {
    auto handle = openHandle(path, O_RDONLY | O_NONBLOCK); // Opening a pipe would wait for a writer.
    // The status comes from the open handle, not from the path, so the file that is checked is the
    // one that will be read.
    const auto status = statusOf(handle);
    if (!status)
        return lastFileError(Error::ReadFailed);
    // A folder can be opened for reading too, so it is refused here along with pipes and devices.
    if (!S_ISREG(status->st_mode))
        return Error::ReadFailed;
    return InputFile(std::move(handle), static_cast<std::uint64_t>(status->st_size));
}

Result<std::string> FileSystem::readFile(std::string_view path) const {
    auto file = open(path);
    if (!file)
        return file.error();
    std::string bytes(file->size(), '\0');
    const auto read = file->read(bytes);
    if (!read)
        return read.error();
    // The file may have become shorter since its size was taken, and the rest of the buffer would
    // be zeros.
    bytes.resize(read->size());
    return bytes;
}

Result<OutputFile> FileSystem::createNew(std::string_view path) const {
    auto target = nativePath(path);
    if (target.empty())
        return Error::NotFound;
    // Refuses a taken name before anything is written. `OutputFile::place` looks again at commit,
    // because the name may be taken in the meantime.
    if (exists(path))
        return Error::AlreadyExists;
    // The hidden file lies in the target's own folder, since a rename can't cross file systems.
    auto hidden = createHiddenFile(*leftovers_, nativeFolderOf(target));
    if (!hidden)
        return hidden.error();
    OutputFile file(std::move(hidden->handle), path, std::move(hidden->nativePath), OutputFile::Placing::New,
                    std::move(target));
    // `OutputFile::isNameTaken` asks this object at commit, so it must outlive the file.
    file.files_ = this;
    return file;
}

Result<OutputFile> FileSystem::createUnique(std::string_view folder, std::string_view prefix,
                                            std::string_view suffix) const {
    auto file = createHidden(folder);
    if (!file)
        return file.error();
    file->path_ = joinPath(folder, text::concat(prefix, randomCharacters, suffix)); // until it has its name
    file->placing_ = OutputFile::Placing::UniqueName;
    // Only the beginning of a name: `placeUnderUniqueName` adds six random characters and the
    // suffix. Prefix "ab" and suffix ".tmp" could give "abQ7xK2m.tmp".
    file->destination_ = text::concat(nativeFolderOf(file->nativePath_), "/", toNativeName(prefix));
    file->uniqueSuffix_ = toNativeName(suffix);
    return file;
}

Result<OutputFile> FileSystem::createHidden(std::string_view folder) const {
    const auto nativeFolder = nativePath(folder);
    if (nativeFolder.empty())
        return Error::NotFound;
    auto hidden = createHiddenFile(*leftovers_, nativeFolder);
    if (!hidden)
        return hidden.error();
    // The hidden path is the folder, a slash and the name, so the name starts one past the
    // folder's length.
    const auto path = joinPath(folder, fromNativeName(hidden->nativePath.substr(nativeFolder.size() + 1)));
    return OutputFile(std::move(hidden->handle), path, std::move(hidden->nativePath));
}

Result<OutputFile> FileSystem::replace(std::string_view path) const {
    const auto target = followLinks(nativePath(path));
    if (target.empty())
        return Error::NotFound;
    struct stat old {};
    const bool replacesOne = stat(target.c_str(), &old) == 0;
    // A rename asks only for rights to the folder and would replace a read-only file, so the
    // file's own rights are checked here. The mode bits are tested as well because `access` lets
    // root write regardless of them.
    if (replacesOne && (!S_ISREG(old.st_mode) || !(old.st_mode & 0222) || access(target.c_str(), W_OK) != 0))
        return Error::WriteFailed;

    auto hidden = createHiddenFile(*leftovers_, nativeFolderOf(target));
    if (!hidden)
        return hidden.error();
    // mkostemp makes a file that only its owner can read and write. The old file's permissions are
    // carried over without execute bits, so 0755 becomes 0644; a file that replaces none stays
    // private.
    if (replacesOne)
        fchmod(hidden->handle.number(), old.st_mode & 0666);
    return OutputFile(std::move(hidden->handle), path, std::move(hidden->nativePath), OutputFile::Placing::Replacing,
                      target);
}

// Returns a replacement that already holds the old contents, ready for more. The old file stays as
// it is until the commit, and a missing one is an error, not created.
Result<OutputFile> FileSystem::append(std::string_view path) const {
    auto old = open(path);
    if (!old)
        return old.failedWith(Error::NotFound) ? Error::NotFound : Error::WriteFailed;
    auto file = replace(path);
    if (!file)
        return file.error();
    std::vector<char> buffer(copyBlockSize);
    // A failed block enters the loop so that its error is returned; an empty one is the end of the
    // file. On an early return, the destructor of `file` removes the hidden copy.
    for (auto block = old->read(buffer); !block || !block->empty(); block = old->read(buffer)) {
        if (!block)
            return block.error();
        file->write(*block);
    }
    return file;
}

Result<> FileSystem::writeFile(std::string_view path, std::string_view bytes, Sync sync) const {
    auto file = replace(path);
    if (!file)
        return file.error();
    // `write` reports nothing itself: the file remembers its first error, and `commit` returns it.
    file->write(bytes);
    return file->commit(sync);
}

Result<> FileSystem::rename(std::string_view from, std::string_view to) const {
    // A taken new name fails with EEXIST, which becomes `Error::AlreadyExists`.
    if (renameWithoutReplacing(nativePath(from), nativePath(to)))
        return {};
    return lastFileError(Error::WriteFailed);
}

Result<> FileSystem::setModified(std::string_view path, Timestamp modified) const {
    // Setting the time needs ownership, not a handle for writing, so this also works on a
    // read-only file.
    const auto file = openHandle(path, O_RDONLY | O_NONBLOCK);
    return outcome(file && setModifiedTime(file, modified));
}

bool FileSystem::canRemove(std::string_view path) const {
    const auto native = nativePath(path);
    // A name is removed from its folder, so the folder's permissions are asked, not the file's.
    return !native.empty() && access(nativeFolderOf(native).c_str(), W_OK | X_OK) == 0;
}

Result<> FileSystem::remove(std::string_view path) const {
    // Removes an empty folder as well as a file.
    return outcome(std::remove(nativePath(path).c_str()) == 0);
}

Result<> FileSystem::makeFolder(std::string_view path) const {
    // A folder that already exists is an error here, unlike in `makeFolders`.
    return outcome(mkdir(nativePath(path).c_str(), privateFolder) == 0);
}

Result<> FileSystem::makeFolders(std::string_view path) const {
    return makeNativeFolders(nativePath(path));
}

Result<> FileSystem::syncFiles(const std::vector<std::string>& paths) const {
    // syncfs would wait for every other program's unwritten data too.
    std::set<std::string_view> syncedFolders;
    for (const auto& path : paths) {
        const auto file = openHandle(path, O_RDONLY | O_NONBLOCK);
        // Stops at the first failure, so the files after it may be unsynced.
        if (!file || fdatasync(file.number()) != 0)
            return lastFileError(Error::WriteFailed);
    }
    // The contents are on disk before the names are. The insertion succeeds only for the first
    // path of a folder, so fifty files in one folder sync it once.
    for (const auto& path : paths)
        if (syncedFolders.insert(folderOf(path)).second && !syncFolderOf(nativePath(path)))
            return lastFileError(Error::WriteFailed);
    return {};
}

Result<> FileSystem::syncFolderEntry(std::string_view path) const {
    // Makes a change to the folder's entries last through a power cut, such as a rename or a
    // removal.
    return outcome(syncFolderOf(nativePath(path)));
}

// The creating methods take an empty result as `Error::NotFound`.
std::string FileSystem::nativePath(std::string_view path) const {
    return resolver_->resolve(path);
}

/// Most names are spelled right, so the search for another spelling comes second.
Handle FileSystem::openHandle(std::string_view path, int flags) const {
    // O_CLOEXEC keeps programs that are started later from inheriting the handle.
    Handle handle(::open(resolver_->translate(path).c_str(), flags | O_CLOEXEC));
    // Only a missing name is worth a search; after another failure, such as a refused permission,
    // the first answer stands with its `errno`.
    if (!handle && errno == ENOENT)
        return Handle(::open(nativePath(path).c_str(), flags | O_CLOEXEC));
    return handle;
}

} // namespace quelmar::platform
