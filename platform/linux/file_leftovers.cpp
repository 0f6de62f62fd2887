#include "platform/linux/file_leftovers.h"

#include "platform/handle.h"
#include "platform/linux/folder_index.h"

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::platform {
namespace {

/// A file is made and then locked, and this covers the moment between by far, even on a machine that is swapping.
/// The change time counts because nobody can set it: a copy that keeps its letter's old date still has a new one.
constexpr auto youngestLeftover = std::chrono::seconds(10);

bool isOldEnough(const struct stat& status) {
    const auto changed = std::chrono::system_clock::time_point(std::chrono::seconds(status.st_ctim.tv_sec));
    return std::chrono::system_clock::now() - changed > youngestLeftover;
}

} // namespace

void LeftoverSweep::sweepOnce(const std::string& nativeFolder) {
    {
        const std::scoped_lock lock(mutex_);
        if (!sweptFolders_.insert(nativeFolder).second)
            return;
    }
    forEachEntry(nativeFolder, sweepEntry);
}

void LeftoverSweep::sweepEntry(int folder, const dirent& entry) {
    if (!std::string_view(entry.d_name).starts_with(besidePrefix))
        return;
    const Handle file(openat(folder, entry.d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.number(), &status) != 0 || !S_ISREG(status.st_mode) || !isOldEnough(status))
        return;
    if (flock(file.number(), LOCK_EX | LOCK_NB) == 0)
        unlinkat(folder, entry.d_name, 0); // A folder that we may not change keeps them, and harms nobody.
}

} // namespace quelmar::platform
