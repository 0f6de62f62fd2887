/*
 * Indexes a letter's bytes by line, keeping only the offset at which each line starts, so that a
 * line or a range of lines is a view cut from the stored text without copying. Such views hold
 * only while the object and its text stay in place.
 */
#include "mail/mime/letter_lines.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {

namespace {

/// Exactly, so that a letter of many short lines takes no more room than it must.
std::size_t countLines(std::string_view bytes) {
    // The feed of a CR LF counts here, so the loop below adds only returns without one:
    // "a\r\nb\rc" gives 1 + 1, and 1 more for the unended "c".
    const auto lineFeeds = static_cast<std::size_t>(std::ranges::count(bytes, '\n'));
    std::size_t lonelyReturns = 0;
    for (auto at = bytes.find('\r'); at != std::string_view::npos; at = bytes.find('\r', at + 1))
        lonelyReturns += at + 1 == bytes.size() || bytes[at + 1] != '\n' ? 1 : 0;
    const bool hasUnendedLine = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    return lineFeeds + lonelyReturns + (hasUnendedLine ? 1 : 0);
}

} // namespace

LetterLines::LetterLines(std::string bytes) : bytes_(std::move(bytes)) {
    starts_.reserve(countLines(bytes_) + 1);
    starts_.push_back(0);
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
    // Needs `first` from 0 and `last` below size(), since the entry after `last` is read as the
    // end.
    return std::string_view(bytes_).substr(starts_[first], starts_[last + 1] - starts_[first]);
}

Result<LetterLines> loadLinesFile(const platform::FileSystem& files, std::string_view path) {
    auto bytes = files.readFile(path);
    if (!bytes)
        return bytes.error();
    return LetterLines(*std::move(bytes));
}

std::string_view withoutFinalBreak(std::string_view lines) {
    // The feed goes first, so CR LF goes whole, while "a\n\r" loses only its CR.
    if (lines.ends_with('\n'))
        lines.remove_suffix(1);
    if (lines.ends_with('\r'))
        lines.remove_suffix(1);
    return lines;
}

} // namespace quelmar::mail
