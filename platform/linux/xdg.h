#pragma once

#include <string>

namespace quelmar::platform {

/// The folder that an environment variable names. Only an absolute path counts (XDG Base Directory, "Basics").
std::string folderFromEnvironment(const char* variable, const std::string& fallback);

std::string homeFolder();
std::string configHome();
std::string dataHome();

} // namespace quelmar::platform
