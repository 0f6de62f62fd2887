#pragma once

#include "mail/reading/reading.h"

namespace quelmar::mail {

/// Plain text and HTML go to their readers, and so does anything else with `asText`. The rest is played, opened or
/// saved.
Shown showPart(const Reading& reading, const TEstrutura& leaf, bool asText);

/// HTML goes to the HTML reader and a document to the editor; anything else to the text reader or, with `useEditor`,
/// the editor. Returns when the user is back.
Shown showTextPart(const Reading& reading, const TEstrutura& leaf, bool useEditor);

} // namespace quelmar::mail
