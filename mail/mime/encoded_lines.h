#pragma once

#include "mail/progress.h"
#include "platform/file.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// Writes a line for every `bytesPerLine` bytes of `source`, and one for the bytes left over, in constant memory.
/// Stops at the first failure to read or to write.
Result<> writeEncodedLines(platform::InputFile& source, platform::OutputFile& destination, std::size_t bytesPerLine,
                           const std::function<std::string(std::string_view)>& encodeLine, const Progress& progress);

} // namespace quelmar::mail
