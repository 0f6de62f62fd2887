/*
 * Starts programs as child processes and remembers how they ended; starting and asking both first
 * move finished ones from the running set to the ended map.
 */
#pragma once

#include "platform/shell.h"

#include <map>
#include <set>

namespace quelmar::platform {

class ProcessShell final : public Shell {
public:
    Result<ProcessId> start(const std::vector<std::string>& words, const std::string& directory) override;
    Result<ProcessId> open(const std::string& target, const std::string& directory) override;
    bool isRunning(ProcessId process) override;
    ProcessEnd howEnded(ProcessId process) override;

private:
    void forgetEnded();

    std::set<ProcessId> running_;
    // An entry stays until its number is given to a new program.
    std::map<ProcessId, ProcessEnd> ended_;
};

} // namespace quelmar::platform
