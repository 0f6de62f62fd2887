#pragma once

#include "mail/client.h"
#include "mail/mime/open_letter.h"

#include <string>

namespace quelmar::mail {

/// A letter that the user has opened, and the browse that it came from.
struct Reading {
    Client& client;
    OpenLetter letter;
    std::string folder; ///< the letter's, as an absolute path: scratch files lie there, and programs start there
    LetterKind kind;
    std::size_t letterCount;

    const TCarta& fields() const { return *letter.root().letter; }
};

} // namespace quelmar::mail
