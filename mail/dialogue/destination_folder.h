#pragma once

#include "mail/dialogue/speaking.h"

#include <optional>
#include <string>

namespace quelmar::mail {

/// Asks for a folder, proposing the last one. The arrows offer the favourites, "*Desktop" and the like name the user's
/// own folders, and a relative path starts at `currentFolder`. The result can be entered and ends in a separator.
/// When there is none, the user has been told why.
std::optional<std::string> askDestinationFolder(Runtime& runtime, std::string_view currentFolder);

} // namespace quelmar::mail
