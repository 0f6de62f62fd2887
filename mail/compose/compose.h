#pragma once

#include "mail/client.h"
#include "mail/store/letter_list.h"

#include <cstddef>
#include <string_view>

// The dialogue in which a letter is written, from its recipient to the prepared file. When that file can't be written,
// the text that was typed is kept, and the user is told where.

namespace quelmar::mail {

/// A new letter. A recipient that is given is only confirmed.
void composeLetter(Client& client, std::string_view recipient = {});

enum class ComposeKind {
    ReplyToSender,   ///< goes to the From
    Reply,           ///< goes to the Reply-To, or else to the From
    ForwardQuoted,   ///< quotes the text, and carries the other parts
    ForwardAttached, ///< attaches the letter's file
    EditPrepared,    ///< the new file takes the old one's place, in the folder and in the list
};

/// A letter made from one of a browse. `browseKind` is for the heading of the help.
void composeLetter(Client& client, ComposeKind kind, LetterList& letters, std::size_t index, LetterKind browseKind);

} // namespace quelmar::mail
