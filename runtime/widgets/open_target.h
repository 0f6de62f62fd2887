#pragma once

#include "runtime/runtime.h"

#include <string_view>

namespace quelmar::runtime {

/// Opens a web address, a program or a document of `directory`, with the program that the settings name for its kind,
/// or else with the desktop's. It neither waits for the program nor tells whether it started.
void openTarget(Runtime& runtime, std::string_view target, std::string_view directory);

} // namespace quelmar::runtime
