#pragma once

#include "platform/file_system.h"

#include <string>
#include <string_view>

namespace quelmar::mail {

/// The file in which the text of a letter is edited.
struct TextFile {
    std::string path;
    bool isScratch = false; ///< it is the client's, to be erased when the letter is done; else it is the user's
};

/// The usual name of the scratch file in the send directory.
constexpr std::string_view scratchName = "$.$";

/// Takes another name when the usual one holds a text that was kept after a failure.
Result<TextFile> createScratchText(const platform::FileSystem& files, std::string_view sendDirectory,
                                   std::string_view content);

Result<TextFile> createTemporaryText(const platform::FileSystem& files, std::string_view content);

/// The file that a typed name means, whether it exists or not. A bare name is looked for in the start directory, and
/// else belongs in the send directory; one without an extension gets ".txt" unless it exists as it is.
TextFile findTextFile(const platform::FileSystem& files, std::string_view sendDirectory, std::string_view name);

} // namespace quelmar::mail
