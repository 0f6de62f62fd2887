#pragma once

#include "mail/dialogue/speaking.h"

#include <optional>
#include <vector>

namespace quelmar::mail {

/// What became of a program that the user was sent to.
struct ProgramVisit {
    bool hasFailed = false; ///< it could not start, or ended with a failure code; that has been said
    std::optional<platform::ProcessId> stillRunning; ///< it was left open, and may yet write its file
};

/// Starts the program of a setting and waits until the user is back.
ProgramVisit runAndWait(Runtime& runtime, std::string_view program, std::string_view directory,
                        const std::vector<runtime::Argument>& parameters);

/// The same for a file and the program that the desktop has for it.
ProgramVisit openAndWait(Runtime& runtime, std::string_view path, std::string_view directory);

/// A program that the user left running is followed: when it ends with a failure code, that is said then, wherever
/// the user is.
void sayFailureWhenEnded(Runtime& runtime, const ProgramVisit& visit);

} // namespace quelmar::mail
