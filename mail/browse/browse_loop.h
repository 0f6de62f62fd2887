#pragma once

#include "mail/browse/browse.h"
#include "mail/browse/browse_kind.h"
#include "mail/client.h"

namespace quelmar::mail {

/// Lists those letters and runs the user's commands on them. Returns when this browse, and each that it led to, is
/// over.
void browseLetters(Client& client, BrowseKind kind);

/// Turns thread mode on first. From then on every browse keeps only the letters with its oldest letter's subject, and
/// starts again after Esc, until one finds no letters or would only show the same ones again.
void browseThreads(Client& client, BrowseKind kind);

/// For a list that a command has emptied: how many letters of its kind the folder still holds, when it holds any, as a
/// search may have left them out of the list; else that it has none.
void sayLettersLeft(Browse& browse);

/// Asks whether to browse the prepared or the transmitted letters.
void chooseSentOrPreparedBrowse(Client& client);

} // namespace quelmar::mail
