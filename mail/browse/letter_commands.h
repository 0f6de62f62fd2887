#pragma once

#include "mail/browse/browse.h"

// The commands that open, mark or send letters.

namespace quelmar::mail {

/// Both leave a received letter marked as read. They differ for a letter that is all one attachment: the first hands it
/// to the text reader, the second plays, opens or saves it.
void readAsText(Browse& browse);
void readByType(Browse& browse);

/// Opens the letter's own file in the editor.
void editLetterFile(Browse& browse);

void listLetterHeader(Browse& browse);

void toggleReadMark(Browse& browse);

/// Every letter gets the reverse of the first one's mark.
void toggleAllReadMarks(Browse& browse);

/// The marked prepared letters, or else all that are listed. The folder is then listed anew.
void sendListedLetters(Browse& browse);

/// Asks, and puts a copy of the current transmitted letter, or of the marked ones, among the prepared letters.
void resendLetters(Browse& browse);

} // namespace quelmar::mail
