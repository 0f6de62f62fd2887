#pragma once

#include "mail/browse/browse.h"

// The commands that mark, open, answer or send letters.

namespace quelmar::mail {

void toggleReadMark(Browse& browse);

/// Every letter gets the reverse of the first one's mark.
void toggleAllReadMarks(Browse& browse);

/// Asks, and puts a copy of the current transmitted letter, or of the marked ones, among the prepared letters.
void resendLetters(Browse& browse);

} // namespace quelmar::mail
