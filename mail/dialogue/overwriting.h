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

/// What a field that showed `name` as the lists spell it gives back: the name itself when the user left it so, since
/// the field can't show what Latin-1 lacks.
std::string nameFromField(std::string_view typed, std::string_view name);

/// The name of the file that `path` finds, which may differ from it in case; `path` itself when there is none.
std::string spelledAsOnDisk(const platform::FileSystem& files, std::string_view path);

/// "O arquivo destino", the name, and " já existe.  Sobrescreve (S/N/T/ESC)? ", at the cursor.
void showOverwriteQuestion(Runtime& runtime, std::string_view name);

/// Asks that on the bottom rows, about a single file: T is no answer. The name is shown as the lists spell it.
Answer askToOverwrite(Runtime& runtime, std::string_view name);

} // namespace quelmar::mail
