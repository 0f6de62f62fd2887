#pragma once

#include "mail/client.h"
#include "mail/compose/draft.h"

namespace quelmar::mail {

enum class CopyKind { Carbon, Blind };

/// Takes addresses for one of the draft's copy lists, a line each: typed, "*" and a nickname, an arrow for the address
/// book's list, or "*" alone for the whole book. The new ones end up in the order given, after the earlier ones in
/// reverse.
void enterCarbonCopies(Client& client, Draft& draft, CopyKind kind);

} // namespace quelmar::mail
