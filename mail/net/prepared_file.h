#pragma once

#include "mail/mime/seven_bit.h"
#include "platform/file_system.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// A prepared letter as SMTP wants it: the commands of its envelope, then its text, a block at a time.
class PreparedFile {
public:
    /// Fails with `BadData` when the file has no line "DATA", or was cut before its last line, ".".
    static Result<PreparedFile> open(const platform::FileSystem& files, std::string_view path);

    /// The lines before "DATA".
    const std::vector<std::string>& envelope() const { return envelope_; }

    std::uint64_t size() const { return file_.size(); }

    /// Some byte of its text is above 127, and SMTP must be told (RFC 6152).
    bool hasEightBitText() const { return hasEightBitText_; }

    /// From now on, the text goes as `SevenBitConverter` makes it, for a server that takes only 7-bit text.
    void convertToSevenBit() { converter_.emplace(); }

    /// The closing dot has been given.
    bool atEnd() const { return atEnd_; }

    /// More of the text, valid until the next call. Every line ends in CR LF, and a dot that begins one is doubled
    /// (RFC 5321, 4.5.2). The last block ends with the closing dot.
    Result<std::string_view> nextBlock();

private:
    explicit PreparedFile(platform::InputFile file);

    Result<std::uint64_t> findClosingDot();
    Result<std::uint64_t> readEnvelope();
    Result<bool> findEightBitText(std::uint64_t textStart);
    void addToBlock(std::string_view text);
    void addConvertedToBlock(std::string_view text);

    platform::InputFile file_;
    std::vector<std::string> envelope_;
    std::uint64_t textLeft_ = 0;
    std::vector<char> buffer_;
    std::string block_;
    char previous_ = '\n';
    bool atEnd_ = false;
    bool hasEightBitText_ = false;
    std::optional<SevenBitConverter> converter_;
    std::string unconvertedLine_; ///< the start of a line that the next block ends
    bool endedWithReturn_ = false;
};

} // namespace quelmar::mail
