#pragma once

#include "mail/mime/open_letter.h"

#include <string>

// A letter's text for use in another file: in UTF-8, with a line feed after every line.

namespace quelmar::mail {

/// By `getPartTypeText`.
bool isPlainText(const TEstrutura& leaf);

/// The first part, when it is plain text; else empty.
Result<std::string> extractLetterText(const OpenLetter& letter);

/// An empty line, "-----Mensagem original-----", who wrote to whom, when and about what, an empty line and the text.
Result<std::string> quoteOriginal(const OpenLetter& letter);

} // namespace quelmar::mail
