/*
 * A setting is split into arguments, turned into native words and handed to the shell, whose
 * process id then drives the waits. The waits poll the window's focus, the count of key presses
 * and the shell, and pump messages in between through `waitMessage`. When one of them leaves a
 * program running, it goes into `watched_`, from which `noticeEnded` later removes it and calls
 * what was asked for.
 */
#include "runtime/outside_programs.h"

#include "platform/path.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;

// Six polls of 175 ms make 1050 ms.
constexpr auto timeToComeForward = 6 * OutsidePrograms::pollTime;

/// Longer than the time between two keys of someone typing a text.
constexpr auto typingPause = 700ms;

/// Blanks part the words, except between double quotes, which are dropped.
std::vector<std::string> splitWords(std::string_view command) {
    std::vector<std::string> words;
    bool isQuoted = false;
    bool isInWord = false;
    for (const char c : command) {
        // A quote counts as part of a word, so `""` gives an empty word, and `a"b c"d` gives the
        // single word `ab cd`.
        const bool wasInWord = std::exchange(isInWord, isQuoted || c != ' ');
        if (isInWord && !wasInWord)
            words.emplace_back();
        if (c == '"')
            isQuoted = !isQuoted;
        else if (isInWord)
            words.back() += c;
    }
    // With an unpaired quote the splitting can't be relied on, so the whole command becomes one
    // word, quote included.
    return isQuoted ? std::vector{std::string(command)} : words;
}

} // namespace

Result<platform::ProcessId> OutsidePrograms::runProgram(std::string_view program, std::string_view directory,
                                                        const std::vector<Argument>& parameters) {
    auto command = splitCommand(text::trim(program), directory);
    if (command.empty())
        return Error::NotFound;
    command.insert(command.end(), parameters.begin(), parameters.end());

    std::vector<std::string> words;
    words.reserve(command.size());
    for (const auto& argument : command)
        words.push_back(toNative(argument, directory));
    return shell_.start(words, files_.nativePath(directory));
}

Result<platform::ProcessId> OutsidePrograms::openDocument(const Argument& target, std::string_view directory) {
    // Only a path can be checked here; other targets, such as a URL, go straight to the shell.
    if (target.isPath && !files_.exists(platform::pathFrom(directory, target.value)))
        return Error::NotFound;
    return shell_.open(toNative(target, directory), files_.nativePath(directory));
}

platform::ProcessEnd OutsidePrograms::waitUntilForegroundAgain(platform::ProcessId started) {
    for (;;) {
        if (waitForUser(started) == WaitEnd::Back)
            break;
        if (!shell_.isRunning(started))
            return stateOf(started); // The key came after the program, and is for us.
        // False means that the focus went elsewhere while the user typed, so the loop waits for
        // the user's return again.
        if (waitForPauseInTyping())
            break;
    }
    // Keys that came while the program ran were meant for it, and must not answer what we ask next.
    console_.flushKeyboard();
    return watchedUnlessEnded(stateOf(started), started);
}

platform::ProcessEnd OutsidePrograms::waitForEnd(platform::ProcessId started) {
    // The count is compared, not the queue: keys already waiting don't end the wait, and one
    // dropped from a full queue does.
    const auto pressesBefore = console_.keyboard().pressCount();
    while (shell_.isRunning(started)) {
        if (console_.keyboard().pressCount() != pressesBefore) {
            console_.flushKeyboard();
            return watchedUnlessEnded(platform::ProcessEnd::Running, started);
        }
        console_.waitMessage(console_.now() + pollTime);
    }
    return stateOf(started);
}

void OutsidePrograms::whenEnded(platform::ProcessId started, std::function<void(platform::ProcessEnd)> then) {
    watched_.push_back({started, std::move(then)});
}

void OutsidePrograms::noticeEnded() {
    // Those still running move to the front, and the ended ones keep the order in which they were
    // registered.
    const auto ended = std::stable_partition(watched_.begin(), watched_.end(),
                                             [&](const Watched& each) { return shell_.isRunning(each.started); });
    std::vector<Watched> done(std::make_move_iterator(ended), std::make_move_iterator(watched_.end()));
    watched_.erase(ended, watched_.end());
    // What is done may say something, and so read keys and come back here: the list is settled by then.
    for (auto& each : done)
        if (each.then)
            each.then(shell_.howEnded(each.started));
}

platform::ProcessEnd OutsidePrograms::watchedUnlessEnded(platform::ProcessEnd end, platform::ProcessId started) {
    if (end == platform::ProcessEnd::Running)
        whenEnded(started, {});
    return end;
}

/// A program that failed has failed, whatever it left running.
platform::ProcessEnd OutsidePrograms::stateOf(platform::ProcessId started) {
    // `Ended` can come while `isRunning` still holds, when the job was handed on; that counts as
    // `Running`.
    const auto end = shell_.howEnded(started);
    if (end == platform::ProcessEnd::Ended && shell_.isRunning(started))
        return platform::ProcessEnd::Running;
    return end;
}

OutsidePrograms::WaitEnd OutsidePrograms::waitForUser(platform::ProcessId started) {
    auto& window = console_.window();
    const auto pressesBefore = console_.keyboard().pressCount();
    const auto patienceEnds = console_.now() + timeToComeForward;
    bool wasAway = false;
    while (console_.keyboard().pressCount() == pressesBefore) {
        // `wasAway` holds the focus as seen one pass earlier, so this is true just when the focus
        // has come back since.
        if (wasAway && window.hasFocus())
            return WaitEnd::Back;
        wasAway = !window.hasFocus();
        // Once the program has ended and the patience is over, there are three cases: the focus is
        // here, and the wait is over; it is elsewhere and the window isn't managed, so we take it;
        // or the window is managed, and the wait goes on until the user returns or presses a key.
        if (console_.now() >= patienceEnds && !shell_.isRunning(started)) {
            if (!wasAway)
                return WaitEnd::Back;
            if (!window.isManaged()) {
                window.takeFocus();
                return WaitEnd::Back;
            }
        }
        console_.waitMessage(console_.now() + pollTime);
    }
    return WaitEnd::Key;
}

bool OutsidePrograms::waitForPauseInTyping() {
    for (auto pauseEnds = console_.now() + typingPause; console_.now() < pauseEnds;) {
        if (!console_.window().hasFocus())
            return false;
        const auto presses = console_.keyboard().pressCount();
        console_.flushKeyboard();
        console_.waitMessage(pauseEnds);
        // Each press starts the 700 ms afresh, so the pause is measured from the last key.
        if (console_.keyboard().pressCount() != presses)
            pauseEnds = console_.now() + typingPause;
    }
    return true;
}

std::vector<Argument> OutsidePrograms::splitCommand(std::string_view program, std::string_view directory) const {
    // Tried before splitting, so that an existing path with blanks in it works without quotes.
    if (platform::hasFolder(program) && files_.exists(platform::pathFrom(directory, program)))
        return {Argument::file(program)};

    std::vector<Argument> command;
    for (const auto& word : splitWords(program)) {
        // A bare first word stays text, to be looked up as a command. Of the later words, only
        // those that begin with `c:\` are paths, so an option such as `/x` is passed on as it
        // stands.
        const bool isPath = command.empty() ? platform::hasFolder(word) : text::startsWithIgnoringCase(word, "c:\\");
        command.push_back({word, isPath});
    }
    return command;
}

std::string OutsidePrograms::toNative(const Argument& argument, std::string_view directory) const {
    return argument.isPath ? files_.nativePath(platform::pathFrom(directory, argument.value))
                           : text::convertLatin1ToUtf8(argument.value);
}

} // namespace quelmar::runtime
