#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmar::text {

/// A UTF-8 string literal, converted to Latin-1 by the compiler. A character beyond Latin-1 fails to compile.
template <std::size_t Size>
struct Latin1Literal {
    char bytes[Size]{};
    std::size_t length = 0;

    constexpr Latin1Literal(const char (&utf8)[Size]) {
        for (std::size_t i = 0; i + 1 < Size; ++i) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            if (lead < 0x80)
                bytes[length++] = utf8[i];
            else if (lead == 0xC2 || lead == 0xC3)
                bytes[length++] = static_cast<char>(lead << 6 | (utf8[++i] & 0x3F));
            else
                throw "this character is not in Latin-1";
        }
    }
};

/// The character's code, 0 to 255, whatever the sign of `char`.
constexpr unsigned char codeOf(char c) {
    return static_cast<unsigned char>(c);
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// What speech and the editors take for a letter: A to Z in either case, and every code above 127.
constexpr bool isLetter(char c) {
    return isAsciiLetter(c) || codeOf(c) >= 128;
}

constexpr bool isControl(char c) {
    return codeOf(c) < 32 || c == 127;
}

/// Only a to z change.
constexpr char upperCaseAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

/// a to z and the codes 224 to 255 change; accents stay.
constexpr char upperCaseAnsi(char c) {
    return codeOf(c) >= 224 ? static_cast<char>(codeOf(c) - 32) : upperCaseAscii(c);
}

std::string upperCaseAscii(std::string_view text);
std::string upperCaseAnsi(std::string_view text);

/// Upper case without accents. Also knows the accented letters of the DOS code pages, codes 128 to 165.
std::string upperCaseNoAccents(std::string_view text);

/// The form in which texts are sorted and searched: `upperCaseNoAccents`, then `upperCaseAnsi`.
char foldForComparison(char c);
std::string foldForComparison(std::string_view text);

} // namespace quelmar::text

namespace quelmar {

/// `"Opção"_l1` is that word in Latin-1. The view is followed by a zero byte and lasts for the whole run.
template <text::Latin1Literal Literal>
constexpr std::string_view operator""_l1() {
    return {Literal.bytes, Literal.length};
}

} // namespace quelmar
