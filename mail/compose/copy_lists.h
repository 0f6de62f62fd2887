#pragma once

#include "mail/compose/draft.h"
#include "runtime/runtime.h"

// Going through the copy lists, and taking entries out of them.

namespace quelmar::mail {

/// Asks whether a reply goes to these people too, and empties the list if not; an arrow opens it for pruning.
/// An empty list asks nothing. False when the user gave up the reply.
bool askReplyToAll(runtime::Runtime& runtime, AddressList& copies);

/// Asks which of the two lists to empty.
void clearCarbonLists(runtime::Runtime& runtime, Draft& draft);

/// Opens the list that has entries, asking which when both have.
void browseCarbonLists(runtime::Runtime& runtime, Draft& draft);

} // namespace quelmar::mail
