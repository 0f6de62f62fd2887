#pragma once

#include "mail/client.h"
#include "mail/compose/draft.h"
#include "mail/compose/text_file.h"

#include <functional>

namespace quelmar::mail {

/// A letter being written.
struct Composition {
    Client& client;
    std::function<void()> showHeading; ///< clears the screen for the help
    bool editExisting = false;
    Draft draft;
    TextFile textFile; ///< holds the text until the letter is closed
};

/// Lets the user change anything in the letter. True when it was closed, with someone to go to; false when it was
/// cancelled, which has been said.
bool runComposeOptions(Composition& letter);

/// True when the user confirms, which has been said.
bool askToCancel(Composition& letter);

void editText(Composition& letter);

} // namespace quelmar::mail
