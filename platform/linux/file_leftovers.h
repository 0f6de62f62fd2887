#pragma once

#include <ctime>
#include <dirent.h>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// How the hidden file that a write begins with is named: the prefix and six random characters.
constexpr std::string_view besidePrefix = ".quelmar-";

/// Removes the hidden files that writes which never ended left beside their places, when a kill, a crash or a power
/// cut came before the file was given its name.
///
/// A writer locks its file the moment after making it, and holds the lock until the file has its name; the lock goes
/// with the process. So a hidden file is a leftover when nobody holds its lock and it was last changed before this
/// run began: a live write of this run or of another beside it, and a letter being received however slowly, hold
/// their locks, and a file made in this run, even one that is caught between being made and being locked, is newer.
/// A run that is killed while another goes on leaves its files to the next run.
class LeftoverSweep {
public:
    LeftoverSweep();

    /// Sweeps the folder the first time that it is asked to in a run. Safe on several threads.
    void sweepOnce(const std::string& nativeFolder);

    /// For an entry that a listing of the folder came upon.
    void sweepEntry(int folder, const dirent& entry) const;

private:
    bool isFromEarlierRun(const timespec& changed) const;

    timespec runBegan_{};
    std::mutex mutex_;
    std::set<std::string> sweptFolders_;
};

} // namespace quelmar::platform
