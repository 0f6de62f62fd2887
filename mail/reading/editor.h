#pragma once

#include "mail/client.h"

#include <string>
#include <string_view>

namespace quelmar::mail {

/// The setting EDITOR, or the family's own editor when it is empty.
std::string getEditorProgram(const Client& client);

/// Starts the editor in the folder of this kind of letters, and returns when the user is back from it.
/// False, after saying so, when it can't be started.
bool openInEditor(Client& client, std::string_view path, LetterKind kind = LetterKind::Received);

} // namespace quelmar::mail
