#pragma once

#include <string>
#include <string_view>

// The value of a Date field, such as "Mon, 5 Jan 2024 14:22:33 -0300". The time is the sender's: the zone is not
// applied.

namespace quelmar::mail {

enum class DateForm {
    Short, ///< "Segunda 5/1/2024"; without a weekday it begins with the blank
    Long,  ///< "Segunda, 5 de Janeiro de 2024 14:22"
};

/// Empty for a value that can't be read.
std::string formatHeaderDate(std::string_view date, DateForm form);

/// "20240105142233", which sorts as text. Empty for a value that can't be read.
std::string makeDateSortKey(std::string_view date);

} // namespace quelmar::mail
