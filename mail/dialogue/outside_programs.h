#pragma once

#include "mail/dialogue/speaking.h"

#include <vector>

namespace quelmar::mail {

/// Starts the program of a setting and waits until the user is back. False, after saying so, when it can't be started.
bool runAndWait(Runtime& runtime, std::string_view program, std::string_view directory,
                const std::vector<runtime::Argument>& parameters);

} // namespace quelmar::mail
