/*
 * Splits INI text into lines that keep their bytes beside the kind, name and value read from them,
 * so that joining the bytes gives an unedited file back exactly. Lookups scan the parsed fields
 * through `findSection` and `findEntry`. Edits build a line in the file's charset and send it
 * through the same `parseLine` as the constructor, which keeps bytes and fields in step. An index
 * or range that a search returned is good only until a line is inserted or erased.
 */
#include "platform/ini_document.h"

#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::platform {
namespace {

// The next quote of the same sort must be the last character. So "a b" in quotes loses them, while
// "a" "b" stays as it is, and so does a lone quote.
std::string_view unquoted(std::string_view value) {
    const bool isQuoted =
        value.size() >= 2 && text::contains("\"'", value.front()) && value.find(value.front(), 1) == value.size() - 1;
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

/// What follows the "=" of an entry's line.
std::string_view entryValue(std::string_view content, std::size_t equals) {
    // Trimming comes before unquoting, so blanks inside the quotes survive.
    return unquoted(text::trim(content.substr(equals + 1)));
}

std::string heading(std::string_view section) {
    return text::concat("[", text::trim(section), "]");
}

} // namespace

IniDocument::IniDocument(std::string_view bytes)
    : isUtf8_(text::isValidUtf8(bytes)), lineEnd_(text::contains(bytes, "\r\n") ? "\r\n" : "\n") {
    // The mark is kept apart from the lines; left on the first one, it would stop a heading there
    // from starting with "[".
    auto rest = text::withoutByteOrderMark(bytes);
    byteOrderMark_ = bytes.substr(0, bytes.size() - rest.size());
    while (!rest.empty()) {
        const auto fromLine = rest;
        text::takeLine(rest);
        // `takeLine` has moved `rest` on, so the difference in size is the line together with its
        // line end.
        lines_.push_back(parseLine(fromLine.substr(0, fromLine.size() - rest.size())));
    }
}

std::string IniDocument::toBytes() const {
    std::string bytes = byteOrderMark_;
    for (const auto& line : lines_)
        bytes += line.bytes;
    return bytes;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const auto entry = findEntry(section, key);
    return entry ? std::optional(lines_[*entry].value) : std::nullopt;
}

std::optional<std::string> IniDocument::valueInUtf8(std::string_view section, std::string_view key) const {
    const auto entry = findEntry(section, key);
    if (!entry)
        return std::nullopt;
    // The parsed value is Latin-1 and may have lost characters, so the value is read afresh from
    // the line's bytes. The "=" is there, or the line would not be an entry.
    const auto& bytes = lines_[*entry].bytes;
    const auto utf8 = isUtf8_ ? bytes : text::convertLatin1ToUtf8(bytes);
    const auto content = text::trim(utf8);
    return std::string(entryValue(content, content.find('=')));
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const auto& line : lines_)
        if (line.kind == Line::Kind::Section)
            names.push_back(line.name);
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    // Sections of the same name are read as one, in file order. A key that occurs twice is listed
    // twice.
    for (auto range = findSection(section); range; range = findSection(section, range->end))
        for (auto i = range->heading; i < range->end; ++i)
            if (lines_[i].kind == Line::Kind::Entry)
                names.push_back(lines_[i].name);
    return names;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    // The comparison is with the value as read: an entry that holds "x" in quotes already equals
    // x, and keeps its quotes.
    if (const auto entry = findEntry(section, key); !entry || lines_[*entry].value != value)
        writeEntry(section, key, inFileCharset(value));
}

void IniDocument::setInUtf8(std::string_view section, std::string_view key, std::string_view utf8) {
    if (valueInUtf8(section, key) == utf8)
        return;
    // The conversion must come before the writing, because `writeEntry` expects the value in the
    // charset that the file has by then.
    if (!isUtf8_ && !text::fitsLatin1(utf8))
        convertToUtf8();
    writeEntry(section, key, isUtf8_ ? std::string(utf8) : text::convertUtf8ToLatin1(utf8));
}

void IniDocument::removeKey(std::string_view section, std::string_view key) {
    if (const auto entry = findEntry(section, key))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*entry));
}

void IniDocument::removeSection(std::string_view section) {
    // Each search starts from the top, since erasing shifts the lines, and ends when no section of
    // this name is left. Comments and blank lines up to the next heading go too.
    while (const auto range = findSection(section))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->heading),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

void IniDocument::renameSection(std::string_view section, std::string_view newName) {
    // The search goes on behind the renamed section. From the top, renaming "mail" to "Mail" would
    // find the same heading for ever.
    for (auto range = findSection(section); range; range = findSection(section, range->end))
        lines_[range->heading] = makeLine(inFileCharset(heading(newName)));
}

IniDocument::Line IniDocument::parseLine(std::string_view bytes) const {
    const auto latin1 = isUtf8_ ? text::convertUtf8ToLatin1(bytes) : std::string(bytes);
    const auto content = text::trim(latin1);
    Line line{.bytes = std::string(bytes)};
    if (content.starts_with('[')) {
        line.kind = Line::Kind::Section;
        // Text after the last "]" is ignored, and a missing "]" is forgiven: "[ Mail ] x" and
        // "[Mail" both give "Mail".
        line.name = text::trim(content.substr(0, content.rfind(']')).substr(1));
    } else if (const auto equals = content.find('='); equals != std::string_view::npos && !content.starts_with(';')) {
        // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c". A line
        // that starts with ";" stays `Other`, even with an "=" in it.
        line.kind = Line::Kind::Entry;
        line.name = text::trim(content.substr(0, equals));
        line.value = entryValue(content, equals);
    }
    return line;
}

std::string IniDocument::inFileCharset(std::string_view latin1) const {
    return isUtf8_ ? text::convertLatin1ToUtf8(latin1) : std::string(latin1);
}

IniDocument::Line IniDocument::makeLine(std::string_view text) const {
    // Controls are blanked before the line end is added, so a line break inside a value can't make
    // a second line in the file.
    return parseLine(text::blankControls(text) + lineEnd_);
}

void IniDocument::insertLine(std::size_t at, std::string_view text) {
    // The last line of a file may lack its line end. Without this, adding "b=2" after "a=1" would
    // give "a=1b=2".
    if (at > 0 && !text::contains("\r\n", lines_[at - 1].bytes.back()))
        lines_[at - 1].bytes += lineEnd_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), makeLine(text));
}

/// Replaces the entry's line, or adds one at the end of its section. The value is in the file's charset.
void IniDocument::writeEntry(std::string_view section, std::string_view key, std::string_view value) {
    if (const auto entry = findEntry(section, key)) {
        auto& line = lines_[*entry];
        // The key keeps the spelling it has in the file, whatever case the caller used.
        line = makeLine(text::concat(inFileCharset(line.name), "=", value));
        return;
    }
    if (!findSection(section))
        insertLine(lines_.size(), inFileCharset(heading(section)));

    // A name that can't stand in a heading is never found; its entry then follows the heading just written.
    const auto range = findSection(section).value_or(Range{lines_.size() - 1, lines_.size()});
    // Steps back over blank lines and comments at the section's end. With the heading at 4, an
    // entry at 5, a blank line at 6 and the next heading at 7, the new entry goes in at 6, above
    // the blank line.
    auto afterLastEntry = range.end;
    while (afterLastEntry > range.heading + 1 && lines_[afterLastEntry - 1].kind == Line::Kind::Other)
        --afterLastEntry;
    insertLine(afterLastEntry, text::concat(inFileCharset(text::trim(key)), "=", value));
}

/// Latin-1 bytes are read as they always were, so that each line still says the same.
void IniDocument::convertToUtf8() {
    // `parseLine` decodes by this flag, so it must change before the loop.
    isUtf8_ = true;
    for (auto& line : lines_)
        line = parseLine(text::convertLatin1ToUtf8(line.bytes));
}

// `end` is one past the section's last line, so passing it back as `from` finds the next section
// of the same name. Lines above the first heading belong to no section.
std::optional<IniDocument::Range> IniDocument::findSection(std::string_view section, std::size_t from) const {
    for (auto i = from; i < lines_.size(); ++i) {
        if (lines_[i].kind != Line::Kind::Section || !text::equalsIgnoringCase(lines_[i].name, text::trim(section)))
            continue;
        auto end = i + 1;
        while (end < lines_.size() && lines_[end].kind != Line::Kind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findEntry(std::string_view section, std::string_view key) const {
    for (auto range = findSection(section); range; range = findSection(section, range->end))
        for (auto i = range->heading; i < range->end; ++i)
            if (lines_[i].kind == Line::Kind::Entry && text::equalsIgnoringCase(lines_[i].name, text::trim(key)))
                return i;
    return std::nullopt;
}

} // namespace quelmar::platform
