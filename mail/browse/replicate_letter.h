#pragma once

#include "mail/browse/browse.h"

namespace quelmar::mail {

/// Asks for a file name, which starts at the letter's folder, and copies the letter's file to it.
void replicateCurrentLetter(Browse& browse);

} // namespace quelmar::mail
