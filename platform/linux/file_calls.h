#pragma once

#include "platform/calendar.h"
#include "platform/handle.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::platform {

inline bool setModifiedTime(const Handle& file, Timestamp modified) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(modified);
    const timespec times[] = {
        {.tv_nsec = UTIME_OMIT},
        {.tv_sec = seconds.time_since_epoch().count(), .tv_nsec = std::chrono::nanoseconds(modified - seconds).count()},
    };
    return futimens(file.number(), times) == 0;
}

inline bool syncFolderOf(const std::string& nativePath) {
    const auto folderPath = nativePath.substr(0, nativePath.rfind('/') + 1);
    const Handle folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be written but not read, or a file system that can't sync folders, is as safe as it can be.
    return !folder || fsync(folder.number()) == 0 || errno == EINVAL;
}

/// Fails with EEXIST when the new name is taken.
inline bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL) // NFS and some FUSE file systems don't know the flag.
        return false;
    struct stat taken {};
    if (lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

/// A hidden file that is being written is locked while its writer lives, so that a sweep of leftovers passes it by.
/// Where the file system can't lock, no sweep can either.
inline bool lockForWriting(const Handle& file) {
    return flock(file.number(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace quelmar::platform
