#pragma once

#include "mail/browse/browse.h"

namespace quelmar::mail {

/// Asks whether to copy to a file or a folder, to move or to append, and does it.
void runCopyLetterMenu(Browse& browse);

} // namespace quelmar::mail
