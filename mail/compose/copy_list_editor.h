#pragma once

#include "mail/compose/address_list.h"
#include "runtime/runtime.h"

namespace quelmar::mail {

/// Shows a copy list on a screen of its own, where entries can be heard, searched and removed, until Esc or until none
/// is left. The list must not be empty.
void editAddressList(runtime::Runtime& runtime, AddressList& list);

} // namespace quelmar::mail
