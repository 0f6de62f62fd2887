#pragma once

#include "platform/calendar.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the user is told about a file.

namespace quelmar::mail {

/// "65535 " up to there, with its blank; "64K" and so on from there.
std::string formatSize(std::uint64_t bytes);

/// "05/01/2024"
std::string formatFileDate(platform::Timestamp moment);

/// "14:22:33"
std::string formatFileTime(platform::Timestamp moment);

/// "Terça"
std::string_view getWeekdayName(platform::Timestamp moment);

/// "Terca"
std::string_view getUnaccentedWeekdayName(platform::Timestamp moment);

/// The last name of the path holds a ".".
bool hasFileExtension(std::string_view path);

} // namespace quelmar::mail
