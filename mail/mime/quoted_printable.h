#pragma once

#include <string>
#include <string_view>

namespace quelmar::mail {

/// The longest line that a server must accept, without its line end (RFC 5322, 2.1.1).
constexpr std::size_t longestMailLine = 998;

/// The longest header line that a writer should make, where a fold can keep it so (RFC 5322, 2.1.1).
constexpr std::size_t longestHeaderLine = 78;

constexpr bool isTooLongForMail(std::string_view line) {
    return line.size() > longestMailLine;
}

/// The longest line of quoted-printable text, without its line end (RFC 2045, 6.7 (5)).
constexpr std::size_t longestEncodedLine = 76;

/// Encodes one line, given without its line end: "=", every byte outside 32 to 126, a blank at the end and a lone dot
/// become "=XX". A line longer than 76 characters is cut by soft breaks into lines of at most 76, none of which begins
/// with a dot.
std::string encodeQuotedPrintable(std::string_view line);

/// Decodes whole lines. Their line ends are kept as they are, except after a final "=", which joins a line to the next.
/// An "=" that begins no escape stays.
std::string decodeQuotedPrintable(std::string_view lines);

/// `mark` and the byte's two hexadecimal digits.
std::string encodeHexEscape(char byte, char mark);

/// Turns `mark` and two hexadecimal digits into that byte, and leaves everything else.
std::string decodeHexEscapes(std::string_view encoded, char mark);

} // namespace quelmar::mail
