#pragma once

#include "mail/browse/browse.h"
#include "mail/browse/letter_search.h"

// A search shortens the list, never empties it, and changes no file.

namespace quelmar::mail {

/// Asks what to look for, searches, and starts again at the first letter.
void searchLetters(Browse& browse, Keep keep);

/// The same, looking in the headers for the text of a setting: BUSCAFIXO1 to BUSCAFIXO7.
void applyPresetFilter(Browse& browse, int number);

/// The search of thread mode, which asks nothing and tells no result.
void keepOldestSubject(Browse& browse);

} // namespace quelmar::mail
