#pragma once

#include "mail/client.h"
#include "mail/compose/text_file.h"

#include <optional>
#include <string>

// The questions about what a letter says. Those that give nothing were left with Esc.

namespace quelmar::mail {

std::optional<std::string> askSubject(runtime::Runtime& runtime, std::string_view preset = {});

struct ChosenText {
    TextFile file;
    bool editFirst;
};

/// Asks for the file with the text of a new letter. An empty answer makes a scratch file; a failure to is said.
std::optional<ChosenText> askTextFile(Client& client);

/// The signature in UTF-8, or an empty text when there is none, it isn't wanted, or it can't be read (which is said).
std::optional<std::string> offerSignature(Client& client);

/// Puts the signature after the text. A file of the user's stays as it is, and `file` becomes a scratch copy.
void appendSignature(Client& client, TextFile& file, std::string_view signature);

} // namespace quelmar::mail
