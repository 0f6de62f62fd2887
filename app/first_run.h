#pragma once

#include "platform/default_programs.h"
#include "platform/file_system.h"
#include "runtime/settings_file.h"

#include <functional>

namespace quelmar::app {

using ProgramFinder = std::function<std::optional<std::string>(platform::ProgramKind)>;

/// Sees to it that there are settings with which the program can start; call it before anything else reads them.
///
/// A new user gets the shipped ORBELO.INI, with this desktop's programs in it. A file without the voice's section (an
/// empty or garbled one) gets the sections that it lacks. A local copy becomes the system copy, which would otherwise
/// hide it at the first write. No existing setting is changed. At every start, the letter folders that the settings
/// name on drive "c:" are made when they are missing (`makeOwnFolders`).
///
/// When the settings can't be written, `settings` holds them for this run and the failure is returned.
Result<> prepareFirstRun(const platform::FileSystem& files, runtime::SettingsFile& settings,
                         const ProgramFinder& findProgram = platform::findDesktopProgram);

} // namespace quelmar::app
