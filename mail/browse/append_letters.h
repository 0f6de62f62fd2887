#pragma once

#include "mail/browse/browse.h"

// These ask for a text file and add letters to it: their text as a reply would quote it or, while the client is set to
// "com original", their files as they are. A write that fails leaves the text file as it was.

namespace quelmar::mail {

/// The current letter or, after a question, the marked ones.
void appendLettersToFile(Browse& browse);

void appendAllLettersToFile(Browse& browse);

/// In place of each letter's text, an address-book line for its sender.
void appendLettersWithSenderLines(Browse& browse);

} // namespace quelmar::mail
