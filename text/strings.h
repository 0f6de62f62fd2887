#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::text {

/// Joins anything that converts to a string view.
template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string result;
    result.reserve((std::string_view(pieces).size() + ...));
    (result.append(std::string_view(pieces)), ...);
    return result;
}

constexpr bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

constexpr bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

/// Without the blanks and control characters at its ends. Like all these views, the result points into `text`.
std::string_view trim(std::string_view text);
std::string_view trimLeft(std::string_view text);
std::string_view trimRight(std::string_view text);

/// Without the blanks at its ends; only the space character counts.
std::string_view trimSpaces(std::string_view text);

/// Nothing is left of it after `trim`.
bool isBlank(std::string_view text);

/// These compare as `upperCaseAnsi` would leave the texts.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view start);
bool endsWithIgnoringCase(std::string_view text, std::string_view end);

/// Exactly `width` characters: blanks are added behind, or the end is cut off.
std::string padOrCut(std::string_view text, std::size_t width);

/// At least `width` characters: zeros are added in front.
std::string padWithZeros(std::string_view digits, std::size_t width);

/// As in dates and times: 7 gives "07".
std::string twoDigits(int number);

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Every control character becomes a blank, so that the text can't break the line that it is put in.
std::string blankControls(std::string_view text);

/// The pieces between separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Removes the first line from `text`, with its CR LF, CR or LF, and returns it without that line end.
std::string_view takeLine(std::string_view& text);

/// The lines as `takeLine` gives them. A final line end opens no further line.
std::vector<std::string_view> splitLines(std::string_view text);

/// The value of a text that is a whole decimal number and nothing else, blanks around it apart.
std::optional<int> parseInteger(std::string_view text);

/// The number formed by the sign and digits at the start of the text; 0 when there is none, or it is too large.
int leadingInteger(std::string_view text);

} // namespace quelmar::text
