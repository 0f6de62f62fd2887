#pragma once

#include "runtime/runtime.h"

namespace quelmar::runtime {

/// Lets the user hear the screen by character, word, field and row, and search it, until Esc. Nothing on it changes,
/// and the cursor returns to where it was.
void reviewScreen(Runtime& runtime);

} // namespace quelmar::runtime
