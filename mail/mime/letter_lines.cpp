#include "mail/mime/letter_lines.h"

#include "text/strings.h"

namespace quelmar::mail {

LetterLines::LetterLines(std::string bytes) : bytes_(std::move(bytes)), starts_{0} {
    for (std::string_view rest = bytes_; !rest.empty();) {
        text::takeLine(rest);
        starts_.push_back(bytes_.size() - rest.size());
    }
}

std::string_view LetterLines::operator[](int line) const {
    return withoutFinalBreak(bytes(line, line));
}

std::string_view LetterLines::bytes(int first, int last) const {
    if (last < first)
        return {};
    return std::string_view(bytes_).substr(starts_[first], starts_[last + 1] - starts_[first]);
}

Result<LetterLines> loadLinesFile(const platform::FileSystem& files, std::string_view path) {
    auto bytes = files.readFile(path);
    if (!bytes)
        return bytes.error();
    return LetterLines(*std::move(bytes));
}

std::string_view withoutFinalBreak(std::string_view lines) {
    if (lines.ends_with('\n'))
        lines.remove_suffix(1);
    if (lines.ends_with('\r'))
        lines.remove_suffix(1);
    return lines;
}

} // namespace quelmar::mail
