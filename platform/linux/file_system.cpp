#include "platform/file_system.h"

#include "platform/linux/file_calls.h"
#include "platform/linux/file_errors.h"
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

constexpr mode_t privateFile = 0600;
constexpr mode_t privateFolder = 0700;
constexpr std::string_view randomCharacters = "XXXXXX"; // as mkostemps wants them

std::optional<struct stat> statusOf(const Handle& handle) {
    struct stat status {};
    return handle && fstat(handle.number(), &status) == 0 ? std::optional(status) : std::nullopt;
}

FileInfo describe(std::string name, const struct stat& status) {
    const auto modified =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return {.name = std::move(name),
            .size = static_cast<std::uint64_t>(status.st_size),
            .modified = Timestamp(modified),
            .isFolder = S_ISDIR(status.st_mode),
            .identity = status.st_ino};
}

std::optional<struct stat> statusOfOrdinaryFile(int folder, const dirent& entry) {
    struct stat status {};
    const bool isOrdinary = fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    return isOrdinary ? std::optional(status) : std::nullopt;
}

bool isHidden(const dirent& entry) {
    return entry.d_name[0] == '.';
}

Result<> outcome(bool succeeded) {
    return succeeded ? Result<>() : lastFileError(Error::WriteFailed);
}

Result<> makeNativeFolders(const std::string& path) {
    if (mkdir(path.c_str(), privateFolder) == 0 || errno == EEXIST)
        return {};
    if (errno != ENOENT || path.empty())
        return lastFileError(Error::WriteFailed);
    if (const auto parent = makeNativeFolders(path.substr(0, path.rfind('/'))); !parent)
        return parent;
    return outcome(mkdir(path.c_str(), privateFolder) == 0 || errno == EEXIST);
}

/// Replacing a symbolic link would cut it, so the file that it leads to is replaced.
std::string followLinks(const std::string& nativePath) {
    std::error_code error;
    const auto target = std::filesystem::canonical(nativePath, error);
    return error ? nativePath : target.string();
}

} // namespace

FileSystem::FileSystem(const Folders& folders)
    : folders_(folders), resolver_(std::make_unique<PathResolver>(folders)) {}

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
    return static_cast<bool>(openHandle(path, O_PATH | O_NOFOLLOW));
}

bool FileSystem::canOpenFile(std::string_view path) const {
    return static_cast<bool>(open(path));
}

bool FileSystem::isDirectoryAccessible(std::string_view path) const {
    const auto folder = openHandle(path, O_PATH | O_DIRECTORY);
    return folder && faccessat(folder.number(), ".", X_OK, 0) == 0;
}

bool FileSystem::isSameFile(std::string_view a, std::string_view b) const {
    const auto first = statusOf(openHandle(a, O_PATH));
    const auto second = statusOf(openHandle(b, O_PATH));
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
        if (!isHidden(entry) && (entry.d_type == DT_REG || statusOfOrdinaryFile(opened, entry)))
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
        auto name = fromNativeName(entry.d_name);
        if (isHidden(entry) || !wanted(name))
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
    const auto status = statusOf(handle);
    if (!status)
        return lastFileError(Error::ReadFailed);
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
    bytes.resize(read->size());
    return bytes;
}

Result<OutputFile> FileSystem::createNew(std::string_view path) const {
    auto native = nativePath(path);
    Handle handle(::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateFile));
    if (!handle)
        return lastFileError(Error::WriteFailed);
    return OutputFile(std::move(handle), path, std::move(native));
}

Result<OutputFile> FileSystem::createUnique(std::string_view folder, std::string_view prefix,
                                            std::string_view suffix) const {
    const auto nativeFolder = nativePath(folder);
    if (nativeFolder.empty())
        return Error::NotFound;
    const auto nativeSuffix = toNativeName(suffix);
    auto native = text::concat(nativeFolder, "/", toNativeName(prefix), randomCharacters, nativeSuffix);
    Handle handle(mkostemps(native.data(), static_cast<int>(nativeSuffix.size()), O_CLOEXEC));
    if (!handle)
        return lastFileError(Error::WriteFailed);
    const auto path = joinPath(folder, fromNativeName(native.substr(nativeFolder.size() + 1)));
    return OutputFile(std::move(handle), path, std::move(native));
}

Result<OutputFile> FileSystem::replace(std::string_view path) const {
    const auto target = followLinks(nativePath(path));
    if (target.empty())
        return Error::NotFound;
    struct stat old {};
    const bool replacesOne = stat(target.c_str(), &old) == 0;
    if (replacesOne && (!S_ISREG(old.st_mode) || !(old.st_mode & 0222) || access(target.c_str(), W_OK) != 0))
        return Error::WriteFailed;

    auto beside = text::concat(target.substr(0, target.rfind('/')), "/.quelmar-", randomCharacters);
    Handle handle(mkostemp(beside.data(), O_CLOEXEC));
    if (!handle)
        return lastFileError(Error::WriteFailed);
    if (replacesOne)
        fchmod(handle.number(), old.st_mode & 0666);
    OutputFile file(std::move(handle), path, std::move(beside));
    file.nativePathToReplace_ = target;
    return file;
}

Result<OutputFile> FileSystem::append(std::string_view path) const {
    auto handle = openHandle(path, O_WRONLY | O_APPEND | O_NONBLOCK);
    const auto status = statusOf(handle);
    if (!status)
        return lastFileError(Error::WriteFailed);
    OutputFile file(std::move(handle), path, nativePath(path));
    file.sizeBeforeAppending_ = status->st_size;
    return file;
}

Result<> FileSystem::writeFile(std::string_view path, std::string_view bytes, Sync sync) const {
    auto file = replace(path);
    if (!file)
        return file.error();
    file->write(bytes);
    return file->commit(sync);
}

Result<> FileSystem::rename(std::string_view from, std::string_view to) const {
    const auto source = nativePath(from);
    const auto target = nativePath(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL) // NFS and some FUSE file systems don't know the flag.
        return lastFileError(Error::WriteFailed);
    return exists(to) ? Error::AlreadyExists : outcome(std::rename(source.c_str(), target.c_str()) == 0);
}

Result<> FileSystem::setModified(std::string_view path, Timestamp modified) const {
    const auto file = openHandle(path, O_RDONLY | O_NONBLOCK);
    return outcome(file && setModifiedTime(file, modified));
}

Result<> FileSystem::remove(std::string_view path) const {
    return outcome(std::remove(nativePath(path).c_str()) == 0);
}

Result<> FileSystem::makeFolder(std::string_view path) const {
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
        if (!file || fdatasync(file.number()) != 0)
            return lastFileError(Error::WriteFailed);
    }
    for (const auto& path : paths)
        if (syncedFolders.insert(folderOf(path)).second && !syncFolderOf(nativePath(path)))
            return lastFileError(Error::WriteFailed);
    return {};
}

Result<> FileSystem::syncFolderEntry(std::string_view path) const {
    return outcome(syncFolderOf(nativePath(path)));
}

std::string FileSystem::nativePath(std::string_view path) const {
    return resolver_->resolve(path);
}

/// Most names are spelled right, so the search for another spelling comes second.
Handle FileSystem::openHandle(std::string_view path, int flags) const {
    Handle handle(::open(resolver_->translate(path).c_str(), flags | O_CLOEXEC));
    if (!handle && errno == ENOENT)
        return Handle(::open(nativePath(path).c_str(), flags | O_CLOEXEC));
    return handle;
}

} // namespace quelmar::platform
