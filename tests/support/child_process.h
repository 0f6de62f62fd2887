#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quelmar::test {

/// A program that the test started. It ends when this object does, or when the test's process dies.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> environment; ///< "NAME=value", added to the test's own
        std::filesystem::path output;         ///< takes its standard output and errors; empty shares the test's
    };

    /// The first argument is the program, looked for in PATH.
    explicit ChildProcess(const std::vector<std::string>& arguments, const Options& options = {});
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t id() const { return id_; }
    bool isRunning();

    /// Waits for its end, and gives its exit code, or 128 plus the signal that ended it.
    int wait();

    /// Sends the signal, then waits.
    int stop(int signal = SIGTERM);

private:
    void reap(int flags);

    pid_t id_;
    int exitCode_ = -1;
};

/// Asks again and again until the condition holds. False when it never does.
bool eventually(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(60));

} // namespace quelmar::test
