#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// On one line, how many letters are prepared (those to send in the configuration in force), unread, read, received
/// and sent.
void speakLetterTotals(Client& client);

/// The same of one kind, without the line.
void speakLetterTotal(Client& client, LetterKind kind);

/// How many prepared letters wait, if any do, and an empty line.
void announceWaitingLetters(runtime::Runtime& runtime, int count);

} // namespace quelmar::mail
