#pragma once

#include "mail/reading/reading.h"

// Saving gives exactly the sender's bytes. A file is replaced only when the user has agreed to it, and only by a
// whole one.

namespace quelmar::mail {

/// Offers the part's name for editing. A bare name is saved in the attachment directory, or beside the letter when
/// there is none. `Failed` when the file could not be written.
Shown savePart(const Reading& reading, const TEstrutura& leaf);

/// Asks for a folder, and saves in it the marked parts or else the current one. `Failed` when a file could not be
/// written.
Shown saveSelectedParts(const Reading& reading, const TEstrutura& current);

} // namespace quelmar::mail
