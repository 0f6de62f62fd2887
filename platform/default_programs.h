#pragma once

#include <optional>
#include <string>

namespace quelmar::platform {

enum class ProgramKind { TextEditor, Browser, Player };

/// The desktop's default program of this kind, else any installed one. Only programs with a window of their own count.
/// The answer is a command to which a file name can be added: a bare path, or a quoted path followed by arguments.
std::optional<std::string> findDesktopProgram(ProgramKind kind);

} // namespace quelmar::platform
