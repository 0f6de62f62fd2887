/*
 * Takes paths apart and joins them as text, and translates names between our Latin-1 and the
 * system's UTF-8. `folderOf` decides where a path is cut, and the file name and extension follow
 * from it; these return views into their argument, which must outlive them. `fromNativeName`
 * escapes what can't stand as it is and `toNativeName` undoes that. Both directions rely on
 * `needsEscape`, so a change there alters which escapes are written and which are accepted.
 */
#include "platform/path.h"

#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace quelmar::platform {
namespace {

constexpr std::string_view characterEscape = "#U{";
constexpr std::string_view byteEscape = "#X{";

bool beginsWithDrive(std::string_view path) {
    return text::startsWithIgnoringCase(path, "c:");
}

bool beginsWithEscape(std::string_view name) {
    return name.starts_with(characterEscape) || name.starts_with(byteEscape);
}

// A backslash is legal in a Linux name but separates names in ours, so it becomes "#U{5C}". "#" is
// missing here because it is escaped only where it would open an escape.
bool needsEscape(char32_t c) {
    return c < ' ' || c == '\\' || (c >= 0x7F && c < 0xA0) || c > 0xFF;
}

std::string escape(std::string_view opening, char32_t value) {
    // Eight hexadecimal digits hold any 32-bit value, so the conversion can't run out of room.
    char digits[8];
    const auto* end = std::to_chars(std::begin(digits), std::end(digits), std::uint32_t{value}, 16).ptr;
    return text::concat(opening, text::upperCaseAscii(std::string_view(digits, end)), "}");
}

/// Takes only what `fromNativeName` can have written: a name from outside must not spell "/" or "." this way.
std::optional<std::string> takeEscape(std::string_view& name) {
    if (!beginsWithEscape(name))
        return std::nullopt;
    std::uint32_t value = 0;
    const auto* nameEnd = name.data() + name.size();
    const auto* end = std::from_chars(name.data() + characterEscape.size(), nameEnd, value, 16).ptr;
    // `value` stays 0 when there are no digits or too large a number, so "#U{}" is refused along
    // with a written zero.
    if (value == 0 || end == nameEnd || *end != '}')
        return std::nullopt;

    std::string native;
    if (name.starts_with(byteEscape) && value >= 0x80 && value <= 0xFF)
        native += static_cast<char>(value);
    else if (name.starts_with(characterEscape) && value <= 0x10FFFF && (value == '#' || needsEscape(value)))
        text::appendUtf8(native, value);
    else
        return std::nullopt;
    // The view moves on only after success; a refused escape is left for the caller to take as
    // plain text.
    name = std::string_view(end + 1, nameEnd);
    return native;
}

} // namespace

bool isAbsolutePath(std::string_view path) {
    return beginsWithDrive(path) || (!path.empty() && isPathSeparator(path.front())) || startsAtHome(path);
}

bool startsAtHome(std::string_view path) {
    return path.starts_with('~') && (path.size() == 1 || isPathSeparator(path[1]));
}

bool hasFolder(std::string_view path) {
    return !folderOf(path).empty();
}

std::string_view folderOf(std::string_view path) {
    // With no separator, `npos` + 1 wraps to 0. So "c:\docs\a.txt" gives "c:\docs\", "c:a.txt"
    // gives "c:" and "a.txt" gives nothing.
    const auto length = path.find_last_of("\\/") + 1;
    return path.substr(0, length == 0 && beginsWithDrive(path) ? 2 : length);
}

std::string_view fileNameOf(std::string_view path) {
    return path.substr(folderOf(path).size());
}

std::string_view extensionOf(std::string_view path) {
    const auto name = fileNameOf(path);
    // "a.tar.gz" gives ".gz" and ".profile" gives itself; without a dot, the minimum puts the
    // start at the end of the name.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string withTrailingSeparator(std::string_view folder) {
    if (folder.empty() || isPathSeparator(folder.back()))
        return std::string(folder);
    return text::concat(folder, text::contains(folder, '/') ? "/" : "\\");
}

std::string joinPath(std::string_view folder, std::string_view name) {
    return withTrailingSeparator(folder).append(name);
}

std::string pathFrom(std::string_view folder, std::string_view path) {
    return isAbsolutePath(path) ? std::string(path) : joinPath(folder, path);
}

std::string toNativeName(std::string_view name) {
    std::string native;
    while (!name.empty()) {
        if (const auto escaped = takeEscape(name)) {
            native += *escaped;
        } else {
            // Searching from 1 takes at least one character, so a "#" that opens no valid escape
            // can't stall the loop. "a#1#U{20AC}" is taken as "a", "#1" and the euro sign.
            const auto plain = name.substr(0, name.find('#', 1));
            native += text::convertLatin1ToUtf8(plain);
            name.remove_prefix(plain.size());
        }
    }
    return native;
}

std::string fromNativeName(std::string_view nativeName) {
    if (std::ranges::all_of(nativeName, [](char c) { return c >= ' ' && c <= '~' && c != '#' && c != '\\'; }))
        return std::string(nativeName); // Nearly every name, and a folder may hold thousands.
    std::string name;
    while (!nativeName.empty()) {
        // Must be asked before `takeCodePoint` moves the view on. A system name that really reads
        // "#U{41}" becomes "#U{23}U{41}", which `toNativeName` turns back into the same text
        // rather than "A".
        const bool looksEscaped = beginsWithEscape(nativeName);
        if (const auto c = text::takeCodePoint(nativeName); !c) {
            name += escape(byteEscape, text::codeOf(nativeName.front()));
            nativeName.remove_prefix(1);
        } else if (looksEscaped || needsEscape(*c)) {
            name += escape(characterEscape, *c);
        } else {
            name += static_cast<char>(*c);
        }
    }
    return name;
}

std::string displayName(std::string_view name) {
    if (!text::contains(name, '#'))
        return std::string(name);
    // Whole, so that a letter and the accent that the system keeps after it become one letter.
    auto shown = text::convertUtf8ToLatin1(toNativeName(name));
    // Looks at the decoded text, where an escape such as "#U{9}" has become a real tab.
    const auto isControl = [](char c) { return text::codeOf(c) < ' ' || c == '\x7F'; };
    std::ranges::replace_if(shown, isControl, '?');
    return shown;
}

} // namespace quelmar::platform
