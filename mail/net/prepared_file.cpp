/*
 * Reads a prepared letter from its file and hands out its text in blocks, ready to send. `open`
 * takes the envelope from the front, looks for the closing dot in the tail, and scans the text
 * between them. These steps share one file position and one buffer, so the position is put back at
 * the text before `nextBlock` reads on. What a block leaves unfinished, such as half of a CR LF,
 * is kept in members, so a block may end anywhere in a line.
 */
#include "mail/net/prepared_file.h"

#include "mail/net/connection.h"
#include "text/strings.h"

#include <algorithm>
#include <utility>

namespace quelmar::mail {
namespace {

/// Room for thousands of recipients.
constexpr std::uint64_t longestEnvelope = std::uint64_t{512} * 1024;

constexpr auto endsLine = [](char c) { return c == '\r' || c == '\n'; };

} // namespace

PreparedFile::PreparedFile(platform::InputFile file) : file_(std::move(file)), buffer_(transferBlockSize) {}

Result<PreparedFile> PreparedFile::open(const platform::FileSystem& files, std::string_view path) {
    auto file = files.open(path);
    if (!file)
        return file.error();
    PreparedFile letter(*std::move(file));
    const auto textStart = letter.readEnvelope();
    if (!textStart)
        return textStart.error();
    const auto textEnd = letter.findClosingDot();
    if (!textEnd)
        return textEnd.error();
    // The dot itself is left out, as `nextBlock` writes its own. In "DATA\r\nHi\r\n.\r\n" the text
    // starts at 6 and the dot is at 10, so 4 bytes are left. `findEightBitText` needs this count
    // already set.
    letter.textLeft_ = *textEnd - *textStart;
    const auto hasEightBitText = letter.findEightBitText(*textStart);
    if (!hasEightBitText)
        return hasEightBitText.error();
    letter.hasEightBitText_ = *hasEightBitText;
    letter.file_.seek(*textStart);
    return letter;
}

Result<bool> PreparedFile::findEightBitText(std::uint64_t textStart) {
    file_.seek(textStart);
    for (auto left = textLeft_; left > 0;) {
        const auto text = file_.read(std::span(buffer_).first(std::min<std::uint64_t>(left, buffer_.size())));
        // An empty read would leave `left` as it is and the loop without an end, so it counts as a
        // failure.
        if (!text || text->empty())
            return text ? Error::ReadFailed : text.error();
        if (hasEightBitBytes(*text))
            return true;
        left -= text->size();
    }
    return false;
}

/// Gives the offset of the text.
Result<std::uint64_t> PreparedFile::readEnvelope() {
    // A "DATA" line beyond this room isn't found, and the file is then refused.
    std::vector<char> room(std::min(size(), longestEnvelope));
    const auto head = file_.read(room);
    if (!head)
        return head.error();
    for (auto rest = *head; !rest.empty();) {
        const auto line = text::takeLine(rest);
        if (text::equalsIgnoringCase(text::trim(line), "DATA") && !rest.empty())
            return head->size() - rest.size();
        envelope_.emplace_back(line);
    }
    return Error::BadData;
}

Result<std::uint64_t> PreparedFile::findClosingDot() {
    const auto tailStart = size() - std::min<std::uint64_t>(size(), buffer_.size());
    file_.seek(tailStart);
    const auto tail = file_.read(buffer_);
    if (!tail)
        return tail.error();
    // Empty lines after the dot are passed over. When the tail holds nothing but line ends, `npos
    // + 1` wraps to 0 and leaves an empty view, which is refused below.
    const auto upToLastLine = tail->substr(0, tail->find_last_not_of("\r\n") + 1);
    if (!upToLastLine.ends_with("\n.") && !upToLastLine.ends_with("\r."))
        return Error::BadData;
    return tailStart + upToLastLine.size() - 1;
}

Result<std::string_view> PreparedFile::nextBlock() {
    const auto wanted = std::span(buffer_).first(std::min<std::uint64_t>(textLeft_, buffer_.size()));
    const auto text = file_.read(wanted);
    if (!text || text->size() != wanted.size())
        return Error::ReadFailed;
    textLeft_ -= text->size();
    // This must be known before the text is added, because `addConvertedToBlock` finishes the
    // converter at the end.
    atEnd_ = textLeft_ == 0;

    block_.clear();
    if (converter_)
        addConvertedToBlock(*text);
    else
        addToBlock(*text);
    // Added directly, since `addToBlock` would double a dot that begins a line.
    if (atEnd_)
        block_ += ".\r\n";
    return std::string_view(block_);
}

void PreparedFile::addConvertedToBlock(std::string_view text) {
    while (!text.empty()) {
        const auto length = static_cast<std::size_t>(std::ranges::find_if(text, endsLine) - text.begin());
        unconvertedLine_ += text.substr(0, length);
        text.remove_prefix(length);
        if (length > 0)
            endedWithReturn_ = false;
        if (text.empty())
            break;
        const bool isSecondHalf = text.front() == '\n' && endedWithReturn_; // of a CR LF, perhaps across two blocks
        // After "a\r\n" this is false again, so the CR of an empty line that follows ends a line
        // of its own.
        endedWithReturn_ = text.front() == '\r';
        text.remove_prefix(1);
        if (!isSecondHalf)
            addToBlock(converter_->convertLine(std::exchange(unconvertedLine_, {})));
    }
    if (atEnd_ && !unconvertedLine_.empty())
        addToBlock(converter_->convertLine(std::exchange(unconvertedLine_, {})));
    if (atEnd_)
        addToBlock(converter_->finish());
}

// Makes one CR LF of a CR, a LF or a pair: a CR gives it at once, and a LF only when no CR came
// just before. `previous_` starts as a line end, so a dot that opens the text is doubled too.
void PreparedFile::addToBlock(std::string_view text) {
    while (!text.empty()) {
        const auto length = static_cast<std::size_t>(std::ranges::find_if(text, endsLine) - text.begin());
        if (endsLine(previous_) && text.front() == '.')
            block_ += '.';
        if (length > 0)
            block_ += text.substr(0, length);
        else if (text.front() == '\r' || previous_ != '\r')
            block_ += "\r\n";
        const auto used = std::max<std::size_t>(length, 1);
        previous_ = text[used - 1];
        text.remove_prefix(used);
    }
}

} // namespace quelmar::mail
