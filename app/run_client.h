#pragma once

#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/secret_store.h"

#include <optional>
#include <string>

namespace quelmar::app {

/// The whole program, from the first run's preparations to the farewell. Gives the exit code.
int runClient(platform::Desktop& desktop, const platform::FileSystem& files, platform::SecretStore& secrets,
              std::string_view greeting, const std::optional<std::string>& recipient);

} // namespace quelmar::app
