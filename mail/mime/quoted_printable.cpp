/*
 * Encodes one line of a letter as quoted-printable text, and decodes such text back. Encoding
 * escapes the bytes first and measures the result after that, so the cutting into shorter lines
 * works on escaped text. Decoding goes line by line and leaves the escapes to a reader that takes
 * its mark as an argument. No state is kept between calls.
 */
#include "mail/mime/quoted_printable.h"

#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

constexpr std::string_view hexDigits = "0123456789ABCDEF";

constexpr bool isHexDigit(char c) {
    const char capital = text::upperCaseAscii(c);
    return text::isDigit(c) || (capital >= 'A' && capital <= 'F');
}

constexpr int getHexDigitValue(char c) {
    return text::isDigit(c) ? c - '0' : text::upperCaseAscii(c) - 'A' + 10;
}

std::string escape(char c) {
    return encodeHexEscape(c, '=');
}

// Moves the text over in units of one plain character or one whole "=XX", so that a break can't
// split an escape.
std::string withSoftBreaks(std::string_view encoded) {
    std::string broken;
    std::size_t column = 0;
    while (!encoded.empty()) {
        std::string unit(encoded.substr(0, encoded.front() == '=' ? 3 : 1));
        encoded.remove_prefix(unit.size());
        // One column stays free for the "=" of the break: 77 letters give 75 and "=", then the
        // other 2.
        if (column + unit.size() >= longestEncodedLine) {
            broken += "=\r\n";
            column = 0;
        }
        if (column == 0 && unit == ".") // Alone on the last line, it would end the letter.
            unit = escape('.');
        broken += unit;
        column += unit.size();
    }
    return broken;
}

} // namespace

std::string encodeQuotedPrintable(std::string_view line) {
    std::string encoded;
    encoded.reserve(line.size());
    for (const char c : line) {
        if (c == '=' || text::codeOf(c) < 32 || text::codeOf(c) > 126)
            encoded += escape(c);
        else
            encoded += c;
    }
    if (encoded.ends_with(' ')) // A decoder drops blanks at the end of a line (RFC 2045, 6.7 (3)).
        encoded.replace(encoded.size() - 1, 1, escape(' '));
    if (encoded == ".") // Alone on a line, it would look like the end of the letter.
        return escape('.');
    // Escapes count in full: 75 letters and a final blank make 78 characters, so they are cut.
    return encoded.size() > longestEncodedLine ? withSoftBreaks(encoded) : encoded;
}

std::string decodeQuotedPrintable(std::string_view lines) {
    std::string decoded;
    decoded.reserve(lines.size());
    while (!lines.empty()) {
        const auto before = lines;
        const auto line = text::takeLine(lines);
        const auto lineWithEnd = before.substr(0, before.size() - lines.size());
        decoded += decodeHexEscapes(line.ends_with('=') ? line.substr(0, line.size() - 1) : lineWithEnd, '=');
    }
    return decoded;
}

std::string encodeHexEscape(char byte, char mark) {
    // A `char` may be negative, so the shift needs its unsigned code to stay inside the table.
    return {mark, hexDigits[text::codeOf(byte) >> 4], hexDigits[byte & 15]};
}

std::string decodeHexEscapes(std::string_view encoded, char mark) {
    std::string decoded;
    decoded.reserve(encoded.size());
    // The search goes on behind what was handled: "==41" gives "=A", and "=3D41" gives "=41", not
    // "A".
    for (auto at = encoded.find(mark); at != std::string_view::npos; at = encoded.find(mark)) {
        decoded += encoded.substr(0, at);
        encoded.remove_prefix(at + 1);
        if (encoded.size() >= 2 && isHexDigit(encoded[0]) && isHexDigit(encoded[1])) {
            decoded += static_cast<char>(getHexDigitValue(encoded[0]) * 16 + getHexDigitValue(encoded[1]));
            encoded.remove_prefix(2);
        } else {
            decoded += mark;
        }
    }
    decoded += encoded;
    return decoded;
}

} // namespace quelmar::mail
