#pragma once

#include "mail/client.h"

namespace quelmar::mail {

enum class ReceiveMode {
    Asking,
    Automatic, ///< with a known password, only a letter above the size limit is asked about
};

/// Brings letters from the POP3 server into the receive directory. The server deletes a letter only once it is safe on
/// the disk. Gives the number of letters that came; 0 when the session failed or was stopped.
int receiveLetters(Client& client, ReceiveMode mode);

/// "Recebidas: 3", on a line.
void tellReceivedCount(runtime::Runtime& runtime, int count);

} // namespace quelmar::mail
