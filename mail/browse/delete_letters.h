#pragma once

#include "mail/browse/browse.h"
#include "mail/store/duplicates.h"

namespace quelmar::mail {

enum class Deletion { Recycle, Erase };

/// Asks, and deletes the current letter or the marked ones. The first failure is said, and ends it.
void deleteLetters(Browse& browse, Deletion deletion);

/// Recycles the copies among the unread letters. A manual search asks first and tells its result; an automatic one
/// speaks only of failures.
void deleteDuplicateLetters(Client& client, DuplicateSearch search);

} // namespace quelmar::mail
