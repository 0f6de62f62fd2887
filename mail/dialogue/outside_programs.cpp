#include "mail/dialogue/outside_programs.h"

namespace quelmar::mail {
namespace {

bool waitIfStarted(Runtime& runtime, const Result<platform::ProcessId>& started) {
    if (!started) {
        showStatusMessage(runtime, Message::QZPRGNAO);
        return false;
    }
    runtime.programs.waitUntilForegroundAgain(*started);
    runtime.speech.waitWhileSpeaking();
    return true;
}

} // namespace

bool runAndWait(Runtime& runtime, std::string_view program, std::string_view directory,
                const std::vector<runtime::Argument>& parameters) {
    return waitIfStarted(runtime, runtime.programs.runProgram(program, directory, parameters));
}

bool openAndWait(Runtime& runtime, std::string_view path, std::string_view directory) {
    return waitIfStarted(runtime, runtime.programs.openDocument(runtime::Argument::file(path), directory));
}

} // namespace quelmar::mail
