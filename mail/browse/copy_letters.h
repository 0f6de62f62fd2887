#pragma once

#include "mail/browse/browse.h"

// Copying and moving letters to another folder. While that goes on, Esc stops it and the space bar silences it.
// A letter leaves the list only when its file has left the folder.

namespace quelmar::mail {

/// These ask for the folder. The first two act on the current letter or, after a question, on the marked ones.
void copyLetters(Browse& browse);
void moveLetters(Browse& browse);
void copyAllLetters(Browse& browse);

/// Asks, and moves every letter of the list to `folder`, where none is overwritten. Esc ends the browse.
void offerToRemoveAllLetters(Browse& browse, std::string_view folder);

/// Says why, and then that the copy was not written.
void reportFailedCopy(Runtime& runtime, Error error);

} // namespace quelmar::mail
