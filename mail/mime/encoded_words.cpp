#include "mail/mime/encoded_words.h"

#include "mail/mime/base64.h"
#include "mail/mime/charsets.h"
#include "mail/mime/quoted_printable.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <optional>

namespace quelmar::mail {
namespace {

constexpr auto npos = std::string_view::npos;

struct EncodedWord {
    std::string_view textBefore;
    std::string_view charset;
    char encoding;
    std::string_view encoded;
};

/// Removes the first well-formed word from `value`, with the text before it.
std::optional<EncodedWord> takeEncodedWord(std::string_view& value) {
    for (auto start = value.find("=?"); start != npos; start = value.find("=?", start + 2)) {
        const auto charsetEnd = value.find_first_of("? ", start + 2);
        if (charsetEnd == npos || charsetEnd + 2 >= value.size())
            break;
        if (value[charsetEnd] != '?' || value[charsetEnd + 2] != '?')
            continue;
        const auto encodedStart = charsetEnd + 3;
        const auto end = value.find("?=", encodedStart);
        if (end == npos)
            break;

        const auto label = value.substr(start + 2, charsetEnd - start - 2);
        const EncodedWord word{.textBefore = value.substr(0, start),
                               .charset = label.substr(0, label.find('*')), // A language may follow (RFC 2231, 5).
                               .encoding = text::upperCaseAscii(value[charsetEnd + 1]),
                               .encoded = value.substr(encodedStart, end - encodedStart)};
        value.remove_prefix(end + 2);
        return word;
    }
    return std::nullopt;
}

std::string bytesOf(const EncodedWord& word) {
    switch (word.encoding) {
    case 'B': return decodeBase64(word.encoded);
    case 'Q': return decodeQuotedPrintable(text::replaceAll(word.encoded, "_", " "));
    default: return std::string(word.encoded);
    }
}

/// Decodes every encoded word with `convert` (bytes, charset), and drops the blanks between two of them.
template <typename Convert>
std::string decodeWords(std::string_view value, Convert convert) {
    auto word = takeEncodedWord(value);
    std::string decoded(word ? word->textBefore : "");
    while (word) {
        // A character may be split over two words, so neighbours in one charset are converted together.
        const auto charset = word->charset;
        std::string bytes;
        do {
            bytes += bytesOf(*word);
            word = takeEncodedWord(value);
        } while (word && text::isBlank(word->textBefore) && text::equalsIgnoringCase(word->charset, charset));

        decoded += convert(bytes, charset);
        if (word && !text::isBlank(word->textBefore))
            decoded += word->textBefore;
    }
    decoded += value;
    return decoded;
}

} // namespace

std::string decodeEncodedWords(std::string_view value) {
    return decodeWords(value, convertCharsetToLatin1);
}

std::string decodeEncodedWordsToUtf8(std::string_view value) {
    return decodeWords(value, convertCharsetToUtf8);
}

std::string decodeHeaderText(std::string_view value) {
    const auto decoded = decodeEncodedWords(text::editedTextToLatin1(value));
    return text::blankControls(text::trim(decoded));
}

std::string encodeHeaderWord(std::string_view latin1) {
    return text::concat("=?iso-8859-1?B?", encodeBase64(latin1), "?=");
}

std::string encodeUtf8HeaderWord(std::string_view utf8) {
    return text::concat("=?utf-8?B?", encodeBase64(utf8), "?=");
}

} // namespace quelmar::mail
