#pragma once

#include <chrono>

namespace quelmar::platform {

using Timestamp = std::chrono::system_clock::time_point;

/// A moment as this machine's clock and calendar show it.
struct LocalTime {
    int year = 0;
    int month = 0;   ///< 1 to 12
    int day = 0;     ///< 1 to 31
    int weekday = 0; ///< 0 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int minutesEastOfUtc = 0;
};

LocalTime toLocalTime(Timestamp moment);

} // namespace quelmar::platform
