#pragma once

#include <string_view>

namespace quelmar::mail {

/// The answer for an extension that the table lacks. It is no content type: the caller puts one in its place.
constexpr std::string_view unknownMimeType = "Unknown";

/// The content type for a bare file name, by the first four characters of its extension. A name without an extension
/// is plain text. Only "winmail.dat" is application/ms-tnef; any other ".dat" file is application/octet-stream.
std::string_view getMimeTypeForFileName(std::string_view fileName);

/// The table itself. A key is an extension of at most four characters, in capitals and without its dot.
std::string_view getMimeTypeForKey(std::string_view key);

} // namespace quelmar::mail
