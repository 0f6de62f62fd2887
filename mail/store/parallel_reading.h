#pragma once

#include "mail/progress.h"
#include "platform/result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quelmar::mail {

/// Calls `step` once for each index below `count`, on the caller's thread and on a few threads beside it, and returns
/// when every call has ended. Reading thousands of small files waits mostly on the system, and the system serves
/// several readers at once. So `step` may only read files and parse what it read, and must touch nothing that another
/// call changes. `progress` is heard on the caller's thread alone, once for each step ended, counted in order; when it
/// answers false no further step starts, and the job ends with `Error::Cancelled`. What either throws reaches the
/// caller once every step under way has ended.
Result<> readOnSomeThreads(std::size_t count, const std::function<void(std::size_t index)>& step,
                           const Progress& progress = ignoreProgress);

/// What `read` gives for each index below `count`, in order; nothing when the job was cancelled.
template <typename Read>
auto readEach(std::size_t count, Read read, const Progress& progress = ignoreProgress)
    -> std::optional<std::vector<decltype(read(std::size_t{}))>> {
    using Value = decltype(read(std::size_t{}));
    std::vector<std::optional<Value>> slots(count);
    if (!readOnSomeThreads(
            count, [&](std::size_t index) { slots[index].emplace(read(index)); }, progress))
        return std::nullopt;
    std::vector<Value> values;
    values.reserve(count);
    for (auto& value : slots)
        values.push_back(*std::move(value));
    return values;
}

} // namespace quelmar::mail
