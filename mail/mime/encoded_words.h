#pragma once

#include <string>
#include <string_view>

// The "=?charset?B?...?=" words in which header fields carry what isn't ASCII (RFC 2047).

namespace quelmar::mail {

/// Decodes every encoded word to Latin-1, and drops the blanks between two of them. Everything else stays as it is,
/// a malformed word included.
std::string decodeEncodedWords(std::string_view value);

/// The same to UTF-8, for a value in UTF-8.
std::string decodeEncodedWordsToUtf8(std::string_view value);

/// A header value made fit to show, speak and put in a reply: raw UTF-8 and encoded words become Latin-1, control
/// characters become blanks, and the ends are trimmed.
std::string decodeHeaderText(std::string_view value);

/// The Latin-1 text as one B-encoded word, however long.
std::string encodeHeaderWord(std::string_view latin1);

/// The same for a text in UTF-8.
std::string encodeUtf8HeaderWord(std::string_view utf8);

} // namespace quelmar::mail
