#pragma once

#include "mail/client.h"
#include "mail/receive/letter_summary.h"

namespace quelmar::mail {

enum class FetchChoice {
    Fetch,
    FetchAll, ///< this one and all that follow
    Leave,
    LeaveBigOnes, ///< this one, and the big ones that follow
    Delete,
    Stop,
};

/// Describes a letter, and asks what to do with it.
FetchChoice askAboutLetter(Client& client, const LetterSummary& letter);

} // namespace quelmar::mail
