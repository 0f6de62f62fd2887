#pragma once

#include <dirent.h>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// How the hidden file that a write begins with is named: the prefix and six random characters.
constexpr std::string_view besidePrefix = ".quelmar-";

/// Removes the hidden files that writes which never ended left beside their places, when a kill, a crash or a power
/// cut came before the file was given its name. A writer holds a lock on its file from the moment after it is made
/// until it has its name, and the lock goes with the process; so a file is a leftover when nobody holds its lock and
/// it was last changed long enough ago for its writer to have taken the lock. A live write of this run, of another
/// run beside it, or a letter being received, is passed by however slowly it goes.
class LeftoverSweep {
public:
    /// Sweeps the folder the first time that it is asked to in a run. Safe on several threads.
    void sweepOnce(const std::string& nativeFolder);

    /// For an entry that a listing of the folder came upon.
    static void sweepEntry(int folder, const dirent& entry);

private:
    std::mutex mutex_;
    std::set<std::string> sweptFolders_;
};

} // namespace quelmar::platform
