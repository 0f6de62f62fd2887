#pragma once

#include "mail/browse/browse.h"

namespace quelmar::mail {

/// Does what the key means in this kind of browse; F9 offers a menu of the commands. Returns whether the list should
/// speak the current letter when it is shown again.
bool runBrowseCommand(Browse& browse, Key key);

} // namespace quelmar::mail
