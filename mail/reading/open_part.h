#pragma once

#include "mail/reading/reading.h"

namespace quelmar::mail {

/// Offers to play a sound or video and to open a document. Any other part, and one whose offer is declined, is saved;
/// or, with `run`, it is run after a warning.
Shown openNonTextPart(const Reading& reading, const TEstrutura& leaf, bool run);

} // namespace quelmar::mail
