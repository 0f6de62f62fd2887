#include "mail/mime/addresses.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

std::string_view stripEnds(std::string_view value, char opening, char closing) {
    value = text::trim(value);
    if (value.starts_with(opening))
        value.remove_prefix(1);
    if (value.ends_with(closing))
        value.remove_suffix(1);
    return value;
}

std::string_view commentOf(std::string_view address) {
    const auto opening = address.find('(');
    if (opening == std::string_view::npos)
        return {};
    return text::trim(stripEnds(address.substr(opening), '(', ')'));
}

} // namespace

std::string_view stripQuotes(std::string_view value) {
    return stripEnds(value, '"', '"');
}

std::string_view stripAngleBrackets(std::string_view value) {
    return stripEnds(value, '<', '>');
}

std::string extractCommentName(std::string_view address) {
    const auto comment = commentOf(address);
    return text::replaceAll(comment.empty() ? text::trim(address) : comment, "\"", "");
}

bool hasSeveralAddresses(std::string_view value) {
    return std::ranges::count(value, text::contains(value, '>') ? '>' : '@') > 1;
}

} // namespace quelmar::mail
