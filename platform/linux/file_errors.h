#pragma once

#include "platform/result.h"

#include <cerrno>

namespace quelmar::platform {

/// What `errno` means to a caller, or `otherwise` when it is none of the causes that callers tell apart.
inline Error lastFileError(Error otherwise) {
    switch (errno) {
    case ENOENT:
    case ENOTDIR: return Error::NotFound;
    case EEXIST: return Error::AlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Error::DiskFull;
    default: return otherwise;
    }
}

} // namespace quelmar::platform
