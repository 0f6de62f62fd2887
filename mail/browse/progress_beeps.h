#pragma once

#include "mail/progress.h"
#include "runtime/runtime.h"

namespace quelmar::mail {

/// Beeps at every so many letters without holding up the work, and keeps the window alive. A waiting key silences it.
Progress progressBeeps(runtime::Runtime& runtime, std::size_t lettersPerBeep = 500);

} // namespace quelmar::mail
