#pragma once

#include "mail/browse/browse.h"

namespace quelmar::mail {

/// Asks for a nickname, and puts the current letter's correspondent in the address book under it.
void associateNickname(Browse& browse);

} // namespace quelmar::mail
