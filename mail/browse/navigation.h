#pragma once

#include "mail/browse/browse.h"

// Going to another letter, to another browse, or back to the main menu.

namespace quelmar::mail {

/// Asks for a piece of a file name, and goes to the next letter that has it.
void findLetterByFileName(Browse& browse);

void askLetterNumber(Browse& browse);

/// Asks for the kind of browse that is to take the place of this one.
void switchBrowseKind(Browse& browse);

void enterThreadMode(Browse& browse);

/// In thread mode the same kind of browse follows.
void endBrowse(Browse& browse);

} // namespace quelmar::mail
