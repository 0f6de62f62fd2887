#pragma once

#include "mail/compose/draft.h"
#include "mail/mime/open_letter.h"

// What a new letter takes from the one that it answers, forwards or replaces.

namespace quelmar::mail {

/// The others who got the letter: its Cc, and its To when that names several.
AddressList collectReplyCopies(const TCarta& letter);

/// Gives the draft every part of the letter except a first one of plain text, which is quoted instead. The parts of
/// nested multiparts are taken one by one, and an attached message whole.
void carryForwardedParts(const OpenLetter& letter, Draft& draft);

/// A prepared letter's recipients, subject, text and parts, from which the builder makes the same letter again.
Result<Draft> reopenPreparedLetter(const OpenLetter& letter);

} // namespace quelmar::mail
