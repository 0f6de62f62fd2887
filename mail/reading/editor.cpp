#include "mail/reading/editor.h"

#include "mail/dialogue/outside_programs.h"
#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::mail {

std::string getEditorProgram(const Client& client) {
    const auto program = client.storage.read("EDITOR");
    return program.empty() ? R"(c:\zelvin\escrevix.exe)" : program;
}

bool openInEditor(Client& client, std::string_view path, LetterKind kind) {
    client.speech.waitWhileSpeaking();
    const auto file = runtime::Argument::file(platform::pathFrom(client.files.startDirectory(), text::trim(path)));
    return runAndWait(client, getEditorProgram(client), client.folderOf(kind), {file});
}

} // namespace quelmar::mail
