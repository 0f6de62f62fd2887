#pragma once

#include <cstdlib>

namespace quelmar::test {

/// Stops the run when a promise is broken, so that the fuzzer keeps the input that broke it.
inline void require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace quelmar::test
