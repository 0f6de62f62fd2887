#include "platform/linux/process_shell.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelmar::platform {
namespace {

/// A signal that stops a program from outside is how a user or the system ends it; the others are a crash.
bool isStopFromOutside(int signal) {
    return signal == SIGINT || signal == SIGHUP || signal == SIGTERM || signal == SIGKILL || signal == SIGPIPE ||
           signal == SIGQUIT;
}

ProcessEnd endOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? ProcessEnd::Ended : ProcessEnd::Failed;
    return WIFSIGNALED(status) && !isStopFromOutside(WTERMSIG(status)) ? ProcessEnd::Failed : ProcessEnd::Ended;
}

} // namespace

Result<ProcessId> ProcessShell::start(const std::vector<std::string>& words, const std::string& directory) {
    forgetEnded();
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (const auto& word : words)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (access(directory.c_str(), X_OK) == 0)
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // Out of the terminal's foreground group, a program that read the terminal would be stopped.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // The program must not inherit the signals that we, or a library, ignore.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A group of its own tells whether a program that handed the job to another has truly finished.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t process = 0;
    const int error = posix_spawnp(&process, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return error == ENOENT || error == ENOTDIR ? Error::NotFound : Error::ReadFailed;
    running_.insert(process);
    ended_.erase(process); // The number of a program that ended long ago may come back.
    return process;
}

Result<ProcessId> ProcessShell::open(const std::string& target, const std::string& directory) {
    return start({"xdg-open", target}, directory);
}

bool ProcessShell::isRunning(ProcessId process) {
    forgetEnded();
    return running_.contains(process) || (process > 0 && kill(-process, 0) == 0);
}

ProcessEnd ProcessShell::howEnded(ProcessId process) {
    forgetEnded();
    if (running_.contains(process))
        return ProcessEnd::Running;
    const auto ended = ended_.find(process);
    return ended == ended_.end() ? ProcessEnd::Ended : ended->second;
}

void ProcessShell::forgetEnded() {
    std::erase_if(running_, [&](ProcessId process) {
        int status = 0;
        const auto reaped = waitpid(process, &status, WNOHANG);
        if (reaped == 0)
            return false;
        ended_[process] = reaped == process ? endOf(status) : ProcessEnd::Ended;
        return true;
    });
}

} // namespace quelmar::platform
