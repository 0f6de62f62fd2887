#include "mail/mime/charsets.h"

#include "platform/code_pages.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <initializer_list>

namespace quelmar::mail {
namespace {

bool isOneOf(std::string_view charset, std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(names, [&](auto name) { return text::equalsIgnoringCase(charset, name); });
}

bool isUtf8(std::string_view charset) {
    return isOneOf(charset, {"utf-8", "utf8"});
}

/// Stray bytes are mostly Latin-1: a list's footer, or a quotation pasted in by an older program.
std::string repairUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const auto codePoint = text::takeCodePoint(bytes)) {
            text::appendUtf8(utf8, *codePoint);
        } else {
            utf8 += text::convertLatin1ToUtf8(bytes.substr(0, 1));
            bytes.remove_prefix(1);
        }
    }
    return utf8;
}

} // namespace

std::string convertCharsetToUtf8(std::string_view bytes, std::string_view charset) {
    if (isUtf8(charset))
        return repairUtf8(text::withoutByteOrderMark(bytes));
    if (isOneOf(charset, {"iso-8859-1", "latin1", "windows-1252"})) // Senders write the last under all three names.
        return text::convertLatin1ToUtf8(bytes);
    if (isOneOf(charset, {"us-ascii", "ascii"})) // It is put on anything, by default.
        return text::editedTextToUtf8(bytes);
    // iconv lets through codes that lie beyond Unicode.
    const auto converted = platform::convertCodePageToUtf8(bytes, charset);
    return converted ? repairUtf8(text::withoutByteOrderMark(*converted)) : text::editedTextToUtf8(bytes);
}

std::string convertCharsetToLatin1(std::string_view bytes, std::string_view charset) {
    if (isUtf8(charset))
        return text::convertUtf8ToLatin1(bytes);
    return text::convertUtf8ToLatin1(convertCharsetToUtf8(bytes, charset));
}

} // namespace quelmar::mail
