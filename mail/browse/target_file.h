#pragma once

#include "runtime/settings_file.h"

#include <string>
#include <string_view>
#include <tuple>

// The file that a letter was last copied or appended to. The family's editor proposes the same name.

namespace quelmar::mail {

inline std::string lastTargetFile(const runtime::SettingsFile& settings) {
    return settings.readOrbeloIni("ESCREVIX", "NOMEDOARQUIVO");
}

/// The copy doesn't depend on this write.
inline void rememberTargetFile(runtime::SettingsFile& settings, std::string_view name) {
    std::ignore = settings.write("ESCREVIX", "NOMEDOARQUIVO", name);
}

} // namespace quelmar::mail
