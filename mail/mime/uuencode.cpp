#include "mail/mime/uuencode.h"

#include "mail/mime/encoded_lines.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quelmar::mail {
namespace {

constexpr std::size_t bytesPerLine = 45;

/// Stands for zero in place of the blank, which mail systems strip from the end of a line.
constexpr char graveAccent = '`';

constexpr char characterFor(std::size_t bits) {
    const auto value = bits & 63;
    return value == 0 ? graveAccent : static_cast<char>(' ' + value);
}

constexpr bool isEncodedCharacter(char c) {
    return c >= ' ' && c <= graveAccent;
}

constexpr unsigned valueOf(char c) {
    return static_cast<unsigned>(c - ' ') & 63;
}

class LineEncoder {
public:
    std::string operator()(std::string_view bytes) {
        std::string line(1, characterFor(bytes.size()));
        for (std::size_t at = 0; at < bytes.size(); at += group_.size()) {
            std::ranges::transform(bytes.substr(at, group_.size()), group_.begin(), text::codeOf);
            const unsigned bits = group_[0] << 16 | group_[1] << 8 | group_[2];
            line += {characterFor(bits >> 18), characterFor(bits >> 12), characterFor(bits >> 6), characterFor(bits)};
        }
        return line;
    }

private:
    /// A short last group is filled out by what the one before it left here; the line's length tells what counts.
    std::array<unsigned char, 3> group_{};
};

/// A line shorter than its count says lost the blanks at its end, each of which stood for zero, as common decoders
/// read it.
std::optional<std::string> decodeLine(std::string_view line) {
    const std::size_t byteCount = valueOf(line.front());
    const std::size_t length = 1 + (byteCount * 8 + 5) / 6;
    line = line.substr(0, length);
    if (!std::ranges::all_of(line, isEncodedCharacter))
        return std::nullopt;

    std::string bytes;
    unsigned bits = 0;
    unsigned bitCount = 0;
    for (std::size_t at = 1; at < length; ++at) {
        bits = bits << 6 | (at < line.size() ? valueOf(line[at]) : 0);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

bool endsTheData(std::string_view line) {
    return line.empty() || line.front() == ' ' || line.front() == graveAccent;
}

} // namespace

std::string_view bareFileName(std::string_view path) {
    const auto name = path.substr(path.find_last_of(":\\/") + 1);
    return name.empty() ? "x.dat" : name;
}

Result<> uuencodeFile(platform::InputFile& source, std::string_view sourcePath, platform::OutputFile& destination,
                      const Progress& progress) {
    destination.writeLine("begin 644 " + text::blankControls(bareFileName(sourcePath)));
    if (const auto written = writeEncodedLines(source, destination, bytesPerLine, LineEncoder(), progress); !written)
        return written;
    destination.writeLine({&graveAccent, 1});
    destination.writeLine("end");
    return destination.status();
}

Result<> uudecode(std::string_view encoded, const ByteSink& sink) {
    while (!text::takeLine(encoded).starts_with("begin "))
        if (encoded.empty())
            return Error::BadData;

    for (auto line = text::takeLine(encoded); !endsTheData(line); line = text::takeLine(encoded)) {
        const auto bytes = decodeLine(line);
        if (!bytes)
            return Error::BadData;
        sink(*bytes);
    }
    return encoded.starts_with("end") ? Result<>() : Error::BadData;
}

} // namespace quelmar::mail
