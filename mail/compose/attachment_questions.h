#pragma once

#include "mail/compose/draft.h"
#include "runtime/runtime.h"

// Both ask for files until the user has no more, or the draft has no room. Names start at the start directory.

namespace quelmar::mail {

/// Asks also how each file is to be converted. The letter becomes a multipart even if no file is named.
void askAttachments(runtime::Runtime& runtime, Draft& draft);

/// For the letters of a list, whose files all go as base64.
void askGenerationAttachments(runtime::Runtime& runtime, Draft& draft);

} // namespace quelmar::mail
