#pragma once

#include <string>
#include <string_view>

namespace quelmar::mail {

/// Trimmed, and then without one double quote at either end. The result points into `value`.
std::string_view stripQuotes(std::string_view value);

/// Trimmed, and then without a "<" at the start and a ">" at the end. The result points into `value`.
std::string_view stripAngleBrackets(std::string_view value);

/// The name of "conta@x (Nome)", else the whole address; either without double quotes.
std::string extractCommentName(std::string_view address);

/// It holds two ">" or, when it has none, two "@".
bool hasSeveralAddresses(std::string_view value);

} // namespace quelmar::mail
