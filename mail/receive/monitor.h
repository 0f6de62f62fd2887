#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Asks how to watch the mailbox, then polls it until Esc or a failed poll, chiming when letters arrive.
void monitorMailbox(Client& client);

} // namespace quelmar::mail
