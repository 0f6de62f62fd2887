#include "mail/reading/html_charset.h"

#include "mail/mime/charsets.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <vector>

namespace quelmar::mail {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// What follows the first `word`, in any case, in `text`; empty when it isn't there.
std::string_view after(std::string_view text, std::string_view word) {
    while (!text.empty() && !text::startsWithIgnoringCase(text, word))
        text.remove_prefix(1);
    return text.substr(std::min(word.size(), text.size()));
}

/// Both `charset="x"` and `content="text/html; charset=x"` give x.
std::string_view charsetOfTag(std::string_view tag) {
    auto value = text::trimLeft(after(tag, "charset"));
    if (!value.starts_with('='))
        return {};
    value.remove_prefix(std::min(value.find_first_not_of("=\"' \t\r\n"), value.size()));
    return value.substr(0, value.find_first_of("\"';/ \t\r\n"));
}

/// The charsets that the meta tags name, as views into `html`.
std::vector<std::string_view> findCharsetClaims(std::string_view html) {
    std::vector<std::string_view> claims;
    for (auto rest = after(html, "<meta"); !rest.empty(); rest = after(rest, "<meta")) {
        const auto tag = rest.substr(0, rest.find('>'));
        if (const auto claim = charsetOfTag(tag); !claim.empty())
            claims.push_back(claim);
        rest.remove_prefix(tag.size());
    }
    return claims;
}

std::string_view guessCharset(std::string_view bytes) {
    const auto claims = findCharsetClaims(bytes);
    return claims.empty() || text::isValidUtf8(bytes) ? "" : claims.front();
}

} // namespace

std::string convertHtmlToUtf8(std::string_view bytes, std::string_view charset) {
    const auto html = convertCharsetToUtf8(bytes, charset.empty() ? guessCharset(bytes) : charset);
    std::string page(byteOrderMark);
    const char* copiedUpTo = html.data();
    for (const auto claim : findCharsetClaims(html)) {
        page.append(copiedUpTo, claim.data()).append("utf-8");
        copiedUpTo = claim.data() + claim.size();
    }
    return page.append(copiedUpTo, html.data() + html.size());
}

} // namespace quelmar::mail
