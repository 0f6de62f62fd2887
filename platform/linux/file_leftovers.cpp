#include "platform/linux/file_leftovers.h"

#include "platform/handle.h"
#include "platform/linux/folder_index.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar::platform {

LeftoverSweep::LeftoverSweep() {
    clock_gettime(CLOCK_REALTIME, &runBegan_);
}

void LeftoverSweep::sweepOnce(const std::string& nativeFolder) {
    {
        const std::scoped_lock lock(mutex_);
        if (!sweptFolders_.insert(nativeFolder).second)
            return;
    }
    forEachEntry(nativeFolder, [this](int folder, const dirent& entry) { sweepEntry(folder, entry); });
}

void LeftoverSweep::sweepEntry(int folder, const dirent& entry) const {
    if (!std::string_view(entry.d_name).starts_with(besidePrefix))
        return;
    const Handle file(openat(folder, entry.d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.number(), &status) != 0 || !S_ISREG(status.st_mode) || !isFromEarlierRun(status.st_ctim))
        return;
    if (flock(file.number(), LOCK_EX | LOCK_NB) == 0)
        unlinkat(folder, entry.d_name, 0); // A folder that we may not change keeps them, and harms nobody.
}

/// The change time, because nobody can set it: a copy that keeps its letter's old date has a new one.
bool LeftoverSweep::isFromEarlierRun(const timespec& changed) const {
    return changed.tv_sec < runBegan_.tv_sec ||
           (changed.tv_sec == runBegan_.tv_sec && changed.tv_nsec < runBegan_.tv_nsec);
}

} // namespace quelmar::platform
