/*
 * Runs a program through env in a forked child and turns its end into one number. The destructor,
 * isRunning, wait and stop all rely on reap, which collects the child once and keeps the result in
 * exitCode_; while that field is negative, the child counts as running.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quelmar::test {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const Options& options) {
    // Other threads may be running, so all that allocates comes before the fork.
    std::vector<std::string> words{"env"};
    // env takes the NAME=value words before the program's name: {"A=1"} and {"prog", "x"} become
    // env A=1 prog x.
    words.insert(words.end(), options.environment.begin(), options.environment.end());
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These point into the strings of words, which must not change from here on.
    std::vector<char*> pointers;
    for (auto& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    id_ = fork();
    if (id_ < 0)
        throw std::runtime_error("can't start " + arguments.front());
    if (id_ > 0)
        return;

    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!options.output.empty()) {
        const int output = open(options.output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
    }
    execvp(pointers.front(), pointers.data());
    // _exit skips the exit handlers and stdio buffers copied from the test's process.
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (isRunning())
        kill(id_, SIGTERM);
    if (!eventually([&] { return !isRunning(); }, std::chrono::seconds(10)))
        stop(SIGKILL);
}

bool ChildProcess::isRunning() {
    reap(WNOHANG);
    return exitCode_ < 0;
}

int ChildProcess::wait() {
    reap(0);
    return exitCode_;
}

int ChildProcess::stop(int signal) {
    if (isRunning())
        kill(id_, signal);
    return wait();
}

void ChildProcess::reap(int flags) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child lives, so exitCode_ stays -1. Once it is set,
    // the id isn't waited for again, as the system may reuse it. An end by SIGTERM, signal 15,
    // gives 143.
    if (exitCode_ < 0 && TEMP_FAILURE_RETRY(waitpid(id_, &status, flags)) == id_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The condition comes before the clock, so it is asked at least once even with no patience.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace quelmar::test
