#pragma once

#include <csignal>
#include <cstddef>
#include <sys/resource.h>

namespace quelmar::test {

/// While it lives, no file of this process grows beyond the given size.
class FullDisk {
public:
    explicit FullDisk(std::size_t largestFile = 0);
    FullDisk(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit previousLimit_{};
    sighandler_t previousHandler_;
};

} // namespace quelmar::test
