#pragma once

#include "mail/client.h"
#include "mail/dialogue/outside_programs.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// The setting EDITOR, or the family's own editor when it is empty.
std::string getEditorProgram(const Client& client);

/// Starts the editor in the folder of this kind of letters, and returns when the user is back from it.
ProgramVisit openInEditor(Client& client, std::string_view path, LetterKind kind = LetterKind::Received);

/// The user may come back to our window before the editor has saved the file. When `editor` still runs, this says so
/// and waits until it ends. False when the user gives up with a key while it runs, or it ends with a failure code,
/// which is said.
bool waitUntilEditorCloses(Client& client, std::optional<platform::ProcessId>& editor);

} // namespace quelmar::mail
