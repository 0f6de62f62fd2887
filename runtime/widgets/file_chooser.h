#pragma once

#include "runtime/runtime.h"

#include <string>
#include <string_view>

namespace quelmar::runtime {

/// Reads a file name at the cursor. A "*" in it, or an ending key other than Enter, opens a list of the files that
/// match, over `listRows` rows from the cursor's down; `reserveLines` makes room for it.
///
/// A relative name, typed or returned, starts at `directory`. The file need not exist. When the user gives up, the
/// result is empty, or it is the folder that was typed.
std::string readFileName(Runtime& runtime, int listRows, std::string_view directory);

/// The same with a name proposed in the field at first, and no longer than `maxLength`.
std::string readFileName(Runtime& runtime, int listRows, std::string_view directory, std::string_view proposed,
                         int maxLength);

} // namespace quelmar::runtime
