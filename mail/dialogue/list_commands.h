#pragma once

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/pick_list.h"

#include <vector>

// Commands that the client's pick lists have in common.

namespace quelmar::mail {

/// "3 de 12", or "2 selecionados de 12".
void speakItemCount(Runtime& runtime, const runtime::PickList& list, bool selectedOnly);

/// Asks, and removes the marked items or else the current one. Returns the indexes that they had, in order.
std::vector<std::size_t> removeListItems(Runtime& runtime, runtime::PickList& list);

} // namespace quelmar::mail
