#pragma once

#include "mail/browse/browse.h"

// The commands that tell something of the current letter, or of the list, and change nothing.

namespace quelmar::mail {

/// Its correspondent and subject; before the first letter, how to go on.
void recallCurrentLetter(Browse& browse);

void speakLetterInfo(Browse& browse);
void speakLetterNumber(Browse& browse);
void speakFileName(Browse& browse);
void speakLetterSizeAndDate(Browse& browse);
void speakTotalSize(Browse& browse);
void speakRecipientAndSubject(Browse& browse);
void speakSubjectAndFileName(Browse& browse);

/// Addresses are usually spoken, or usually spelled, as the user chose on the main menu.
enum class Manner { Usual, Exchanged };

void speakSenderAndRecipient(Browse& browse, Manner manner);
void speakRecipientAndNumber(Browse& browse, Manner manner);

} // namespace quelmar::mail
