/*
 * Breaks a moment into the calendar fields of the machine's own time zone; `tm` counts years from
 * 1900 and months from 0, so 125 and 0 become January 2025.
 */
#include "platform/calendar.h"

#include <ctime>

namespace quelmar::platform {

LocalTime toLocalTime(Timestamp moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {.year = parts.tm_year + 1900,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .weekday = parts.tm_wday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .minutesEastOfUtc = static_cast<int>(parts.tm_gmtoff / 60)};
}

} // namespace quelmar::platform
