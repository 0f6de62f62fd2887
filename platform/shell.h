#pragma once

#include "platform/result.h"

#include <string>
#include <vector>

namespace quelmar::platform {

using ProcessId = int;

/// How a started program itself ended.
enum class ProcessEnd {
    Running,
    Ended,  ///< with 0, or stopped from outside (interrupted, hung up, terminated, killed), as a user may stop a player
    Failed, ///< with another code, or it crashed
};

/// Starts outside programs. Nothing passes through a command interpreter. All texts are in the system's own spelling.
class Shell {
public:
    virtual ~Shell() = default;

    /// The first word is the program: a path, or a name to look for on PATH.
    virtual Result<ProcessId> start(const std::vector<std::string>& words, const std::string& directory) = 0;

    /// Opens an absolute path or a URL with the program that the desktop has for it.
    virtual Result<ProcessId> open(const std::string& target, const std::string& directory) = 0;

    /// So is it while a program that it started, and that has not left its group, runs: xdg-open and the like end as
    /// soon as they have passed the job on.
    virtual bool isRunning(ProcessId process) = 0;

    /// Of the program that was started, whatever those that it handed the job to do: xdg-open ends with 4 when nothing
    /// on the desktop opens the file. A process that this shell didn't start counts as `Ended`.
    virtual ProcessEnd howEnded(ProcessId process) = 0;
};

} // namespace quelmar::platform
