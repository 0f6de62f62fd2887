#pragma once

#include <cstddef>
#include <functional>

namespace quelmar::mail {

/// Hears how many letters or bytes a long job has dealt with so far. It is called often, so it must be quick.
/// When it answers false the job ends with `Error::Cancelled`.
using Progress = std::function<bool(std::size_t done)>;

inline bool ignoreProgress(std::size_t) {
    return true;
}

} // namespace quelmar::mail
