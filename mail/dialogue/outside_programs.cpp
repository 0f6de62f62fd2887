/*
 * Sends the user to another program and reports how that ended. Both ways of starting share
 * `waitIfStarted`; a program left open comes back as an id, which `sayFailureWhenEnded` can follow
 * later.
 */
#include "mail/dialogue/outside_programs.h"

namespace quelmar::mail {
namespace {

using platform::ProcessEnd;

ProgramVisit waitIfStarted(Runtime& runtime, const Result<platform::ProcessId>& started) {
    if (!started) {
        showStatusMessage(runtime, Message::QZPRGNAO);
        return {.hasFailed = true};
    }
    const auto end = runtime.programs.waitUntilForegroundAgain(*started);
    // Speech under way ends before a failure is announced.
    runtime.speech.waitWhileSpeaking();
    if (end == ProcessEnd::Failed) // Whatever it said of why was not where the user hears it.
        showStatusMessage(runtime, Message::QZPRGERR);
    ProgramVisit visit{.hasFailed = end == ProcessEnd::Failed};
    // Still running is not a failure: only the id is passed on, for the caller to follow.
    if (end == ProcessEnd::Running)
        visit.stillRunning = *started;
    return visit;
}

} // namespace

ProgramVisit runAndWait(Runtime& runtime, std::string_view program, std::string_view directory,
                        const std::vector<runtime::Argument>& parameters) {
    return waitIfStarted(runtime, runtime.programs.runProgram(program, directory, parameters));
}

ProgramVisit openAndWait(Runtime& runtime, std::string_view path, std::string_view directory) {
    return waitIfStarted(runtime, runtime.programs.openDocument(runtime::Argument::file(path), directory));
}

void sayFailureWhenEnded(Runtime& runtime, const ProgramVisit& visit) {
    if (!visit.stillRunning)
        return;
    // The callback runs after this function has returned and holds `runtime` by reference, so
    // `runtime` must outlive the wait.
    runtime.programs.whenEnded(*visit.stillRunning, [&runtime](ProcessEnd end) {
        if (end == ProcessEnd::Failed) // Nobody waits for it now, but the user must hear it.
            showStatusMessage(runtime, Message::QZPRGERR);
    });
}

} // namespace quelmar::mail
