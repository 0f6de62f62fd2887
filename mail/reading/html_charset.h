#pragma once

#include <string>
#include <string_view>

namespace quelmar::mail {

/// A page in UTF-8 that any browser takes as such: it begins with a byte order mark, and its meta tags say "utf-8".
/// `charset` is the one that the letter names for it. Without one, what the markup claims is believed, unless the
/// bytes are valid UTF-8.
std::string convertHtmlToUtf8(std::string_view bytes, std::string_view charset);

} // namespace quelmar::mail
