#include "mail/mime/parameters.h"

#include "mail/mime/charsets.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/quoted_printable.h"
#include "platform/path.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <vector>

namespace quelmar::mail {
namespace {

/// Removes what stands before the first of these characters, or everything, and returns it trimmed.
std::string_view takeUntil(std::string_view& rest, std::string_view stops) {
    const auto taken = rest.substr(0, rest.find_first_of(stops));
    rest.remove_prefix(taken.size());
    return text::trim(taken);
}

bool skip(std::string_view& rest, char c) {
    const bool isThere = rest.starts_with(c);
    rest.remove_prefix(isThere ? 1 : 0);
    return isThere;
}

/// Without the comments that may stand where a parameter's name is awaited (RFC 2045, 5.1; RFC 5322, 3.2.2).
std::string_view withoutComments(std::string_view name) {
    while (name.starts_with('(')) {
        const auto end = name.find(')');
        name = text::trimLeft(name.substr(end == std::string_view::npos ? name.size() : end + 1));
    }
    return name;
}

/// Without a comment that ends it after a blank: "cc (comentario)".
std::string_view withoutFinalComment(std::string_view value) {
    const auto opening = value.rfind(" (");
    return value.ends_with(')') && opening != std::string_view::npos ? text::trimRight(value.substr(0, opening))
                                                                     : value;
}

/// A comment may stand before the value too, as between any two tokens (RFC 2045, 5.1).
std::string takeValue(std::string_view& rest) {
    rest = withoutComments(text::trimLeft(rest));
    if (!skip(rest, '"'))
        return std::string(withoutFinalComment(takeUntil(rest, ";")));

    std::string value;
    while (!rest.empty() && !skip(rest, '"')) {
        // Any other backslash is part of a Windows path, which senders don't escape.
        if (rest.starts_with(R"(\")") || rest.starts_with(R"(\\)"))
            rest.remove_prefix(1);
        value += rest.front();
        rest.remove_prefix(1);
    }
    return value;
}

/// Removes "utf-8'pt'" from the start of an escaped value, and returns its charset.
std::string_view takeCharset(std::string_view& value) {
    const auto charsetEnd = value.find('\'');
    const auto languageEnd = value.find('\'', charsetEnd + 1);
    if (languageEnd == std::string_view::npos)
        return {};
    const auto charset = value.substr(0, charsetEnd);
    value.remove_prefix(languageEnd + 1);
    return charset;
}

} // namespace

ParameterizedValue::ParameterizedValue(std::string_view value) : head_(takeUntil(value, ";")) {
    while (!value.empty()) {
        skip(value, ';');
        auto name = withoutComments(takeUntil(value, "=;"));
        if (!skip(value, '='))
            continue;
        Piece piece{.name = std::string(takeUntil(name, "*")), .value = takeValue(value)};
        piece.isEscaped = name.ends_with('*');
        if (skip(name, '*'))
            piece.number = text::leadingInteger(name);
        pieces_.push_back(std::move(piece));
    }
}

std::string ParameterizedValue::textOf(std::string_view name) const {
    const auto [bytes, charset] = find(name);
    if (charset.empty())
        return decodeHeaderText(bytes); // Encoded words don't belong in a parameter, but most senders put them there.
    return text::blankControls(text::trim(convertCharsetToLatin1(bytes, charset)));
}

std::string ParameterizedValue::fileNameOf(std::string_view name) const {
    const auto [bytes, charset] = find(name);
    auto utf8 = charset.empty() ? decodeEncodedWordsToUtf8(text::editedTextToUtf8(bytes))
                                : convertCharsetToUtf8(bytes, charset);
    utf8 = text::blankControls(text::trim(utf8));
    // The folders stay apart, for the reader to cut the name down to its last one.
    std::string fileName;
    for (std::string_view rest = utf8; !rest.empty();) {
        const auto piece = rest.substr(0, rest.find_first_of("\\/"));
        fileName += platform::fromNativeName(piece);
        fileName += rest.substr(piece.size(), 1);
        rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    }
    return fileName;
}

ParameterizedValue::Parameter ParameterizedValue::find(std::string_view name) const {
    const Piece* plain = nullptr;
    // The pieces are numbered from 0 on, so no number can be as large as their count; one that is stands after a gap.
    std::vector<const Piece*> numbered;
    for (const auto& piece : pieces_) {
        if (!text::equalsIgnoringCase(piece.name, name))
            continue;
        const auto number = static_cast<std::size_t>(piece.number.value_or(0));
        // Of a parameter given twice, the first holds, as it does for a field.
        if (!piece.number) {
            plain = plain ? plain : &piece;
        } else if (number < pieces_.size()) {
            numbered.resize(std::max(numbered.size(), number + 1));
            numbered[number] = numbered[number] ? numbered[number] : &piece;
        }
    }
    if (numbered.empty())
        return {.bytes = plain ? plain->value : ""};

    Parameter parameter;
    for (std::size_t number = 0; number < numbered.size(); ++number) {
        const auto* piece = numbered[number];
        if (!piece)
            continue;
        std::string_view value = piece->value;
        if (piece->isEscaped && number == 0)
            parameter.charset = takeCharset(value);
        parameter.bytes += piece->isEscaped ? decodeHexEscapes(value, '%') : piece->value;
    }
    return parameter;
}

} // namespace quelmar::mail
