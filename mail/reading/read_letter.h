#pragma once

#include "mail/client.h"
#include "mail/store/letter_list.h"

namespace quelmar::mail {

/// Shows a letter of a browse, or lets the user walk through its parts when it has several. With `asText`, a letter
/// that is all one attachment goes to the text reader too. False, after saying why, when the user has not seen it:
/// the file is not there or holds no letter, or every try to show a part of it failed.
bool readLetter(Client& client, LetterList& letters, std::size_t index, LetterKind kind, bool asText);

} // namespace quelmar::mail
