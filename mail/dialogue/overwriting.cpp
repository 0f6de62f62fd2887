#include "mail/dialogue/overwriting.h"

namespace quelmar::mail {

void showOverwriteQuestion(Runtime& runtime, std::string_view name) {
    showAndSpeakMessage(runtime, Message::QZJAEXI1);
    runtime.console.write(" ");
    runtime.writeLineAndSpeak(name);
    showAndSpeakMessage(runtime, Message::QZJAEXI2);
}

Answer askToOverwrite(Runtime& runtime, std::string_view name) {
    return askYesNoBelow(runtime, 20, [&] { showOverwriteQuestion(runtime, name); });
}

} // namespace quelmar::mail
