#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::text {

/// Removes the first character from `utf8` and returns it. Leaves `utf8` alone when it doesn't begin with a valid one.
std::optional<char32_t> takeCodePoint(std::string_view& utf8);

void appendUtf8(std::string& utf8, char32_t codePoint);

/// One of the accents that stand after the letter that they belong to (U+0300 to U+036F).
bool isCombiningMark(char32_t codePoint);

bool isAscii(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

/// Every character of this valid UTF-8 text is in Latin-1, so that converting it loses nothing.
bool fitsLatin1(std::string_view utf8);

std::string_view withoutByteOrderMark(std::string_view utf8);

/// The codes 128 to 159, which Latin-1 leaves to controls, are read as in Windows-1252.
std::string convertLatin1ToUtf8(std::string_view latin1);

/// A character beyond Latin-1 gets its nearest spelling (straight quotes, "...", "EUR"), else "?".
/// A letter followed by a combining accent becomes the accented letter. Bytes that aren't valid UTF-8 stay.
std::string convertUtf8ToLatin1(std::string_view utf8);

/// For text that a person may have edited: it is UTF-8 when it is valid as such, else Latin-1.
std::string editedTextToLatin1(std::string_view bytes);
std::string editedTextToUtf8(std::string_view bytes);

} // namespace quelmar::text
