#pragma once

#include "mail/receive/pop3_login.h"
#include "runtime/runtime.h"

#include <optional>

namespace quelmar::mail {

/// Which letters the user wants from the server, by the numbers that they had at the first login.
struct FetchPlan {
    int firstLetter = 1;
    int lastLetter = 0;
    bool interactive = false;    ///< ask about every letter, not only about the big ones
    bool skipBigLetters = false; ///< leave the big ones without asking, and fetch the others
    bool takeAllLetters = false; ///< ask nothing, whatever the size
};

/// Announces the mailbox, and asks how many letters to fetch and how to choose them. Nothing when the user gives up.
std::optional<FetchPlan> askFetchPlan(runtime::Runtime& runtime, const MailboxTotals& totals);

} // namespace quelmar::mail
