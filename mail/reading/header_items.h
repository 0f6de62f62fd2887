#pragma once

#include "mail/mime/letter_records.h"
#include "runtime/runtime.h"

#include <string_view>

// Talking lists of header fields. Ctrl+C copies a value, Esc leaves, and any other key puts the value in the line
// editor, where it can be heard word by word.

namespace quelmar::mail {

/// The value, or "Não definido" for an empty one.
std::string_view orUndefined(std::string_view value);

/// For a letter node.
void browseLetterHeaderItems(runtime::Runtime& runtime, const TEstrutura& node);

/// For a part node. What the editor leaves of its file name becomes the part's name.
void browsePartHeaderItems(runtime::Runtime& runtime, TEstrutura& node);

} // namespace quelmar::mail
