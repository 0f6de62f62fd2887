#pragma once

#include "mail/client.h"
#include "mail/compose/draft.h"
#include "mail/compose/text_file.h"

#include <functional>
#include <optional>
#include <string>

namespace quelmar::mail {

/// A letter being written.
struct Composition {
    Client& client;
    std::function<void()> showHeading; ///< clears the screen for the help
    bool editExisting = false;
    Draft draft;
    TextFile textFile;                         ///< holds the text until the letter is closed
    std::optional<platform::ProcessId> editor; ///< opened for the text, and maybe still writing it
    std::string signature;                     ///< to go after the text once the editor has saved it
};

/// Lets the user change anything in the letter. True when it was closed, with someone to go to; false when it was
/// cancelled, which has been said.
bool runComposeOptions(Composition& letter);

/// True when the user confirms, which has been said.
bool askToCancel(Composition& letter);

/// Opens the editor on the text, unless one opened for it still runs; when the user comes back while the editor runs,
/// that is said, and the wait goes on until it ends or a key is pressed.
void editText(Composition& letter);

/// Waits for the editor, if it still runs, and then puts the signature in. False when the user gives up the wait.
bool settleText(Composition& letter);

} // namespace quelmar::mail
