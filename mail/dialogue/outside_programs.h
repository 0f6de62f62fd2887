#pragma once

#include "mail/dialogue/speaking.h"

#include <vector>

namespace quelmar::mail {

/// Starts the program of a setting and waits until the user is back. False, after saying so, when it can't be started.
bool runAndWait(Runtime& runtime, std::string_view program, std::string_view directory,
                const std::vector<runtime::Argument>& parameters);

/// The same for a file and the program that the desktop has for it.
bool openAndWait(Runtime& runtime, std::string_view path, std::string_view directory);

} // namespace quelmar::mail
