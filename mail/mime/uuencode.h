#pragma once

#include "mail/mime/byte_sink.h"
#include "mail/progress.h"
#include "platform/file.h"

#include <string_view>

namespace quelmar::mail {

/// What follows the path's last ":", "\" or "/"; "x.dat" when nothing does.
std::string_view bareFileName(std::string_view path);

/// Encodes the rest of `source` a block at a time, from the "begin" line, which announces the bare name of
/// `sourcePath`, to the "end" line. Progress counts the bytes read.
Result<> uuencodeFile(platform::InputFile& source, std::string_view sourcePath, platform::OutputFile& destination,
                      const Progress& progress = ignoreProgress);

/// Decodes what stands between the "begin" and "end" lines. The name announced there is the sender's choice, so no
/// file is made from it. Fails with `BadData` when one of those lines is missing or a data line is damaged; what came
/// before the damage has been given to `sink`.
Result<> uudecode(std::string_view encoded, const ByteSink& sink);

} // namespace quelmar::mail
