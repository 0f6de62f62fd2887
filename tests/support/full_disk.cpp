/*
 * Lowers the soft limit on file size and ignores SIGXFSZ, so that a write beyond the limit fails
 * with an error instead of ending the process.
 */
#include "tests/support/full_disk.h"

namespace quelmar::test {

FullDisk::FullDisk(std::size_t largestFile) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previousLimit_);
    const rlimit limit{.rlim_cur = largestFile, .rlim_max = previousLimit_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previousLimit_);
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace quelmar::test
