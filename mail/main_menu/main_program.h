#pragma once

#include "mail/client.h"

#include <optional>
#include <string>

namespace quelmar::mail {

struct Launch {
    std::optional<std::string> recipient; ///< of a letter to write before the main menu
    bool settingsAreUnwritable = false;
};

/// The whole of a run: start-up, the main menu and the farewell. It ends by throwing `runtime::ProgramEnd`.
[[noreturn]] void runMainProgram(Client& client, const Launch& launch = {});

} // namespace quelmar::mail
