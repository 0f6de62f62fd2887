#pragma once

#include "mail/reading/reading.h"

namespace quelmar::mail {

/// Offers to write the letter without its removed parts, over its own file or under another name. True when a file
/// was written; after a failure, the one that was to be replaced is as it was.
bool askSaveChangedLetter(const Reading& reading);

} // namespace quelmar::mail
