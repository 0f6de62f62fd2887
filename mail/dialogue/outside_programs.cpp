#include "mail/dialogue/outside_programs.h"

namespace quelmar::mail {

bool runAndWait(Runtime& runtime, std::string_view program, std::string_view directory,
                const std::vector<runtime::Argument>& parameters) {
    const auto started = runtime.programs.runProgram(program, directory, parameters);
    if (started)
        runtime.programs.waitUntilForegroundAgain(*started);
    else
        showStatusMessage(runtime, Message::QZPRGNAO);
    return static_cast<bool>(started);
}

} // namespace quelmar::mail
