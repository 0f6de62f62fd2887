#pragma once

#include "platform/calendar.h"
#include "platform/handle.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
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

} // namespace quelmar::platform
