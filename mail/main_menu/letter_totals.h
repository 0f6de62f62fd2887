#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// On one line, how many letters are prepared, unread, read, received and sent.
void speakLetterTotals(Client& client);

/// How many prepared letters wait, if any do, and an empty line.
void announceWaitingLetters(runtime::Runtime& runtime, int count);

} // namespace quelmar::mail
