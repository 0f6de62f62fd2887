#include "mail/mime/base64.h"

#include "mail/mime/encoded_lines.h"
#include "text/latin1.h"

#include <array>

namespace quelmar::mail {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';
constexpr std::uint8_t notInAlphabet = 0xFF;
constexpr std::size_t bytesPerLine = 48;

constexpr auto valueOfCode = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(notInAlphabet);
    for (std::size_t value = 0; value < alphabet.size(); ++value)
        values[text::codeOf(alphabet[value])] = static_cast<std::uint8_t>(value);
    return values;
}();

} // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string encoded((bytes.size() + 2) / 3 * 4, padding);
    auto next = encoded.begin();
    std::uint32_t bits = 0;
    unsigned bitCount = 0;
    for (const char byte : bytes) {
        bits = bits << 8 | text::codeOf(byte);
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            *next++ = alphabet[bits >> (bitCount - 6) & 63];
    }
    if (bitCount > 0)
        *next = alphabet[bits << (6 - bitCount) & 63];
    return encoded;
}

std::string decodeBase64(std::string_view encoded) {
    return Base64Decoder().decode(encoded);
}

std::string Base64Decoder::decode(std::string_view piece) {
    if (hasEnded_)
        return {};
    const auto encoded = piece.substr(0, piece.find(padding));
    hasEnded_ = encoded.size() < piece.size();

    std::string bytes(encoded.size(), '\0');
    auto next = bytes.begin();
    // Copies stay in registers; the members would be read again after each byte stored.
    auto bits = bits_;
    auto bitCount = bitCount_;
    for (const char c : encoded) {
        const auto value = valueOfCode[text::codeOf(c)];
        if (value == notInAlphabet)
            continue;
        bits = bits << 6 | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *next++ = static_cast<char>(bits >> bitCount);
        }
    }
    bits_ = bits;
    bitCount_ = bitCount;
    bytes.erase(next, bytes.end());
    return bytes;
}

Result<> writeFileAsBase64Lines(platform::InputFile& source, platform::OutputFile& destination,
                                const Progress& progress) {
    return writeEncodedLines(source, destination, bytesPerLine, encodeBase64, progress);
}

} // namespace quelmar::mail
