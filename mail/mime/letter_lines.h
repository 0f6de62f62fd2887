#pragma once

#include "platform/file_system.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// A file's bytes, seen as lines numbered from 0. A line ends at CR LF, CR or LF.
class LetterLines {
public:
    explicit LetterLines(std::string bytes);

    int size() const { return static_cast<int>(starts_.size()) - 1; }

    /// Without its line end.
    std::string_view operator[](int line) const;

    /// These lines as they are stored, each with its line end. Empty when `last` is before `first`.
    std::string_view bytes(int first, int last) const;

private:
    std::string bytes_;
    std::vector<std::size_t> starts_; ///< of every line, and then the end of the last
};

Result<LetterLines> loadLinesFile(const platform::FileSystem& files, std::string_view path);

/// Without the one CR LF, CR or LF that closes it, if any does.
std::string_view withoutFinalBreak(std::string_view lines);

} // namespace quelmar::mail
