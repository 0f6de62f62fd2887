#pragma once

#include "mail/client.h"
#include "mail/store/letter_list.h"

#include <vector>

namespace quelmar::mail {

/// What the user has had of a letter.
struct LetterSeen {
    /// False, after saying why, when the user has not seen it: the file is not there or holds no letter, or every try
    /// to show a part of it failed.
    bool wasSeen = false;
    std::vector<platform::ProcessId> leftOpen; ///< programs that the user left running with a part of it
};

/// Shows a letter of a browse, or lets the user walk through its parts when it has several. With `asText`, a letter
/// that is all one attachment goes to the text reader too.
LetterSeen readLetter(Client& client, LetterList& letters, std::size_t index, LetterKind kind, bool asText);

} // namespace quelmar::mail
