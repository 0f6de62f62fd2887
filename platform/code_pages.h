#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// The text in UTF-8, or nothing when the system knows no code page of this name ("iso-8859-15", "koi8-r", "utf-16").
/// A byte that means nothing in the code page becomes U+FFFD.
std::optional<std::string> convertCodePageToUtf8(std::string_view bytes, std::string_view codePage);

} // namespace quelmar::platform
