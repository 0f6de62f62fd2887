#pragma once

#include <string>
#include <string_view>

// Text in the charset that a letter names for it. Labels are often missing or wrong, so neither conversion fails:
// text without a usable label is UTF-8 when it is valid as such, else Latin-1.

namespace quelmar::mail {

/// Always valid UTF-8, without a byte order mark.
std::string convertCharsetToUtf8(std::string_view bytes, std::string_view charset);

/// What Latin-1 lacks gets its nearest spelling, else "?". In text labelled UTF-8, bytes that aren't valid stay.
std::string convertCharsetToLatin1(std::string_view bytes, std::string_view charset);

/// Whether both conversions leave text of this charset that is all ASCII as it is: true for no label, UTF-8 and the
/// charsets of one byte a character; false for those that give ASCII bytes other meanings, as ISO-2022-JP and UTF-7
/// do.
bool keepsAscii(std::string_view charset);

} // namespace quelmar::mail
