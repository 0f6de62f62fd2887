#pragma once

#include "mail/browse/browse.h"

namespace quelmar::mail {

/// Says by what, for every key but the order of arrival, and sorts while that is being said.
void sortLetters(Browse& browse, SortKey key);

/// Asks for the order, sorts, and starts again at the first letter.
void chooseSortOrder(Browse& browse);

} // namespace quelmar::mail
