#pragma once

#include "platform/file_system.h"
#include "platform/shell.h"
#include "runtime/console/console.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::runtime {

/// One argument of an outside program, whatever blanks or quotes it holds.
struct Argument {
    /// The program gets the file's absolute path, which can't pass for an option.
    static Argument file(std::string_view path) { return {std::string(path), true}; }
    static Argument text(std::string_view text) { return {std::string(text), false}; }

    std::string value;
    bool isPath;
};

/// Starts the editor, the readers and other programs, and waits for the user to come back from them.
class OutsidePrograms {
public:
    OutsidePrograms(Console& console, const platform::FileSystem& files, platform::Shell& shell)
        : console_(console), files_(files), shell_(shell) {}

    /// `program` is a setting: a path or a command on PATH, which arguments may follow; a word with blanks stands in
    /// double quotes. Relative paths start at `directory`.
    Result<platform::ProcessId> runProgram(std::string_view program, std::string_view directory,
                                           const std::vector<Argument>& parameters);

    /// Opens a file or a URL with the desktop's program for it.
    Result<platform::ProcessId> openDocument(const Argument& target, std::string_view directory);

    /// Returns when our window has lost the focus and has it back, or a key is pressed in it. A program that ends
    /// without taking the focus is given about a second, in case it has passed the job to another.
    ///
    /// Keys that come while the program runs were meant for it: they are dropped, that one too. After such a key, then,
    /// the wait goes on until the keys pause, and when the program takes the focus meanwhile, until the user is back
    /// from it. A key that comes after the program has ended is kept.
    ///
    /// Gives what is known of the program then: `Running` while it, or one that it handed the job to, still runs.
    platform::ProcessEnd waitUntilForegroundAgain(platform::ProcessId started);

    /// Waits until the program, and any that it handed the job to, have ended, or a key is pressed in our window; that
    /// key is taken. `Running` after such a key.
    platform::ProcessEnd waitForEnd(platform::ProcessId started);

    bool isRunning(platform::ProcessId started) { return shell_.isRunning(started); }

    /// A program that the user left running may still be reading or writing its files. Once it has ended, and any
    /// that it handed the job to, `then` is told how. Each wait above that leaves a program running watches it too,
    /// so that it is reaped.
    void whenEnded(platform::ProcessId started, std::function<void(platform::ProcessEnd)> then);

    /// Does what waits for the programs that have ended since it last looked, and reaps them. Called at every key that
    /// is read, and every little while that one is awaited as long as a program is watched, so that none is left
    /// unreaped while the user thinks.
    void noticeEnded();

    /// A program is watched until it ends: to be reaped, or for something to be done then.
    bool isAnythingWaiting() const { return !watched_.empty(); }

    /// What waits is dropped, as when the program ends.
    void forgetWatched() { watched_.clear(); }

    static constexpr std::chrono::milliseconds pollTime{175};

private:
    enum class WaitEnd { Key, Back };

    struct Watched {
        platform::ProcessId started;
        std::function<void(platform::ProcessEnd)> then;
    };

    /// Watched until it ends, when it still runs.
    platform::ProcessEnd watchedUnlessEnded(platform::ProcessEnd end, platform::ProcessId started);

    WaitEnd waitForUser(platform::ProcessId started);
    platform::ProcessEnd stateOf(platform::ProcessId started);

    /// False when our window loses the focus first.
    bool waitForPauseInTyping();

    std::vector<Argument> splitCommand(std::string_view program, std::string_view directory) const;
    std::string toNative(const Argument& argument, std::string_view directory) const;

    Console& console_;
    const platform::FileSystem& files_;
    platform::Shell& shell_;
    std::vector<Watched> watched_;
};

} // namespace quelmar::runtime
