#pragma once

#include "mail/dialogue/questions.h"
#include "mail/store/letter_copies.h"

#include <string>
#include <string_view>

namespace quelmar::mail {

/// A file that the user has chosen to write.
struct Destination {
    std::string path;
    Existing existing; ///< `Replace` only with the user's consent
};

/// "O arquivo destino", the name, and " já existe.  Sobrescreve (S/N/T/ESC)? ", at the cursor.
void showOverwriteQuestion(Runtime& runtime, std::string_view name);

/// Asks that on the bottom rows, about a single file: T is no answer.
Answer askToOverwrite(Runtime& runtime, std::string_view name);

} // namespace quelmar::mail
