/*
 * Trims, compares, pads, splits and parses strings in which a character is one byte. Trimming and
 * splitting copy nothing, so the caller's text must outlive their results, while padding and
 * replacing build new strings. Comparisons go through `upperCaseAnsi`, and the number parsers trim
 * first and then leave the digits to `std::from_chars`.
 */
#include "text/strings.h"

#include "text/latin1.h"

#include <algorithm>
#include <charconv>

namespace quelmar::text {
namespace {

// `std::from_chars` takes a minus sign but no plus. "+5" becomes "5", while "+-5" stays whole and
// fails to parse instead of giving -5.
std::string_view withoutPlusSign(std::string_view number) {
    return number.starts_with('+') && !number.starts_with("+-") ? number.substr(1) : number;
}

} // namespace

std::string_view trimLeft(std::string_view text) {
    // `codeOf` matters where char is signed: é would be negative and count as a blank.
    while (!text.empty() && codeOf(text.front()) <= ' ')
        text.remove_prefix(1);
    return text;
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && codeOf(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    return trimLeft(trimRight(text));
}

std::string_view trimSpaces(std::string_view text) {
    // For a text of spaces alone the search gives npos, and npos + 1 wraps to 0, which leaves
    // nothing.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

bool isBlank(std::string_view text) {
    return trimLeft(text).empty();
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upperCaseAnsi(x) == upperCaseAnsi(y); });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return equalsIgnoringCase(text.substr(0, start.size()), start);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    // The size test comes first, since the subtraction would wrap for a text shorter than `end`.
    return text.size() >= end.size() && equalsIgnoringCase(text.substr(text.size() - end.size()), end);
}

std::string padOrCut(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string padWithZeros(std::string_view digits, std::size_t width) {
    return std::string(width - std::min(width, digits.size()), '0').append(digits);
}

std::string twoDigits(int number) {
    return padWithZeros(std::to_string(number), 2);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, so it ends the loop at once. Inserted text
    // isn't searched again.
    for (auto at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string blankControls(std::string_view text) {
    std::string result(text);
    std::ranges::replace_if(result, isControl, ' ');
    return result;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // The rest after the last separator counts too: ";a" gives "" and "a", and an empty text gives
    // one empty piece.
    pieces.push_back(text);
    return pieces;
}

std::string_view takeLine(std::string_view& text) {
    // Two library searches beat a loop over bytes; the window keeps a text with only CRs from being quadratic.
    constexpr std::size_t window = 256;
    std::size_t length = 0;
    for (bool found = false; !found && length < text.size();) {
        const auto piece = text.substr(length, window);
        const auto beforeLineFeed = piece.substr(0, piece.find('\n'));
        const auto taken = std::min(beforeLineFeed.find('\r'), beforeLineFeed.size());
        found = taken < piece.size();
        length += taken;
    }
    const auto line = text.substr(0, length);
    text.remove_prefix(length);
    // Looks at the whole text, not the window, so a CR LF that straddles two windows still goes as
    // one line end.
    text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
    return line;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty())
        lines.push_back(takeLine(text));
    return lines;
}

std::optional<int> parseInteger(std::string_view text) {
    const auto number = withoutPlusSign(trim(text));
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // `end` short of the text's end rejects "12a"; `error` rejects an empty text and a number too
    // large for int.
    if (error != std::errc{} || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

int leadingInteger(std::string_view text) {
    const auto number = withoutPlusSign(trimLeft(text));
    int value = 0;
    // On failure `value` keeps its 0, and characters after the digits are ignored: "12a" gives 12.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

} // namespace quelmar::text
