/*
 * Starts the user's editor on a letter, and waits for it when the user comes back before it has
 * ended.
 */
#include "mail/reading/editor.h"

#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::mail {

std::string getEditorProgram(const Client& client) {
    const auto program = client.storage.read("EDITOR");
    return program.empty() ? R"(c:\zelvin\escrevix.exe)" : program;
}

ProgramVisit openInEditor(Client& client, std::string_view path, LetterKind kind) {
    client.speech.waitWhileSpeaking();
    const auto file = runtime::Argument::file(platform::pathFrom(client.files.startDirectory(), text::trim(path)));
    return runAndWait(client, getEditorProgram(client), client.folderOf(kind), {file});
}

bool waitUntilEditorCloses(Client& client, std::optional<platform::ProcessId>& editor) {
    using platform::ProcessEnd;
    if (!editor)
        return true;
    if (client.runtime.programs.isRunning(*editor))
        showAndSpeakMessage(client, Message::QZEDIABE, 1);
    // Asked even when the editor has already ended, because this also tells how it ended.
    const auto end = client.runtime.programs.waitForEnd(*editor);
    // `editor` keeps its value here, so a later call can wait again. Once it is reset, later calls
    // return true at once.
    if (end == ProcessEnd::Running)
        return false;
    editor.reset();
    if (end == ProcessEnd::Failed)
        showStatusMessage(client, Message::QZPRGERR);
    return end == ProcessEnd::Ended;
}

} // namespace quelmar::mail
