#pragma once

#include "mail/browse/browse.h"

// The commands that open, mark or send letters.

namespace quelmar::mail {

/// Both leave a received letter marked as read. They differ for a letter that is all one attachment: the first hands it
/// to the text reader, the second plays, opens or saves it.
void readAsText(Browse& browse);
void readByType(Browse& browse);

/// Opens the letter's own file in the editor. When the user comes back while the editor still runs, it is waited for;
/// given up with a key, the editor goes on with the file, which is noted in the client.
void editLetterFile(Browse& browse);

/// A letter file that the user left open in the editor is not renamed or removed under it: before a command that may,
/// this says that the editor is open and waits until it ends. False when the user gives up with a key.
bool waitForLetterInEditor(Browse& browse);

void listLetterHeader(Browse& browse);

void toggleReadMark(Browse& browse);

/// Every letter gets the reverse of the first one's mark.
void toggleAllReadMarks(Browse& browse);

/// The marked prepared letters, or else all that are listed. The folder is then listed anew.
void sendListedLetters(Browse& browse);

/// Asks, and puts a copy of the current transmitted letter, or of the marked ones, among the prepared letters.
void resendLetters(Browse& browse);

} // namespace quelmar::mail
