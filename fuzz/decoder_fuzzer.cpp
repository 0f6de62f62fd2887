// The decoders take any bytes, and give back whatever the encoders were given.

#include "fuzz/require.h"
#include "mail/mime/base64.h"
#include "mail/mime/charsets.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/quoted_printable.h"
#include "mail/mime/uuencode.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace quelmar::mail {
namespace {

using test::require;

void checkDecoders(std::string_view bytes) {
    Base64Decoder decoder;
    std::string decoded;
    // One byte at a time splits every group of four characters across calls, so the decoder must
    // carry its state over and still match the decoding in one go.
    for (const char& c : bytes)
        decoded += decoder.decode({&c, 1});
    require(decoded == decodeBase64(bytes));

    // An escape of three bytes becomes one, so decoding can only shrink the text.
    require(decodeQuotedPrintable(bytes).size() <= bytes.size());
    require(std::ranges::none_of(decodeHeaderText(bytes), text::isControl));
    std::ignore = uudecode(bytes, [](std::string_view line) { require(line.size() < 64); });

    // The first line of the input serves as the charset's name and the rest as the text. This
    // shortens `bytes`, so it comes last.
    const auto charset = text::takeLine(bytes);
    require(text::isValidUtf8(convertCharsetToUtf8(bytes, charset)));
}

void checkEncoders(std::string_view bytes) {
    require(decodeBase64(encodeBase64(bytes)) == bytes);

    const auto encoded = encodeQuotedPrintable(bytes);
    require(decodeQuotedPrintable(encoded) == bytes);
    for (const auto line : text::splitLines(encoded))
        require(line.size() <= longestEncodedLine);
}

} // namespace
} // namespace quelmar::mail

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The view is passed by value, so the encoders still get the whole input.
    quelmar::mail::checkDecoders(bytes);
    quelmar::mail::checkEncoders(bytes);
    return 0;
}
