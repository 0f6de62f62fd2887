/*
 * Keeps an address book in an INI file, where each entry is a line with a nickname, a name and an
 * address. Listing and deleting parse the lines of the whole file, whatever section they stand in,
 * while lookups and storing go by key within one section. The file counts as UTF-8 when all its
 * bytes are valid, otherwise as Latin-1, and entries hold Latin-1 text either way. Each listing
 * reads the file again, so it shows what was last stored or deleted.
 */
#include "mail/address_book/address_book.h"

#include "platform/path.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <tuple>

namespace quelmar::mail {
namespace {

constexpr std::string_view section = "APELIDOS";

/// Removes from `line` all up to and including the mark, and returns what stood before it. Empty without the mark.
std::string_view takeUpTo(std::string_view& line, char mark) {
    const auto place = line.find(mark);
    // The line stays whole here, so the next field is still looked for in all of it.
    if (place == std::string_view::npos)
        return {};
    const auto before = line.substr(0, place);
    line.remove_prefix(place + 1);
    return text::trim(before);
}

// Each step cuts its field off the front of the line, so the order matters. The fallbacks run the
// other way, from email to name to nickname: a line with nothing but an address gives that address
// for all three.
std::optional<TApelido> parseEntry(std::string_view line) {
    line = text::trim(line);
    if (line.starts_with(';') || line.starts_with('[') || !text::contains(line, '@'))
        return std::nullopt;

    TApelido entry;
    entry.nickname = takeUpTo(line, '=');
    entry.name = text::replaceAll(takeUpTo(line, '<'), "\"", "");
    entry.email = text::trim(text::replaceAll(line.substr(0, line.find('>')), "\"", ""));
    if (entry.email.empty())
        entry.email = "Nulo";
    if (entry.name.empty())
        entry.name = entry.email;
    if (entry.nickname.empty())
        entry.nickname = entry.name;
    return entry;
}

/// A line of a file in UTF-8 or in Latin-1.
std::optional<TApelido> readEntry(std::string_view line, bool isUtf8) {
    if (!isUtf8)
        return parseEntry(line);
    auto entry = parseEntry(text::convertUtf8ToLatin1(line));
    // Characters outside Latin-1 do not survive the conversion, so the address is also kept as
    // built from the original line.
    if (entry && !text::fitsLatin1(line))
        entry->utf8Address = parseEntry(line)->address();
    return entry;
}

std::vector<TApelido> parseAddressBook(std::string_view bytes) {
    const bool isUtf8 = text::isValidUtf8(bytes);
    std::vector<TApelido> entries;
    for (const auto line : text::splitLines(isUtf8 ? text::withoutByteOrderMark(bytes) : bytes))
        if (auto entry = readEntry(line, isUtf8))
            entries.push_back(std::move(*entry));
    return entries;
}

} // namespace

std::string TApelido::address() const {
    return text::concat("\"", name, "\" <", email, ">");
}

AddressBook::AddressBook(const platform::FileSystem& files, std::string_view path)
    : files_(files), path_(platform::pathFrom(files.startDirectory(), text::trim(path))), ini_(files, path_) {}

Result<std::vector<TApelido>> AddressBook::entries() const {
    const auto bytes = files_.readFile(path_);
    if (!bytes)
        return bytes.error();
    return parseAddressBook(*bytes);
}

std::string AddressBook::lookupNickname(std::string_view nickname) const {
    return ini_.read().value(section, nickname).value_or("");
}

std::string AddressBook::lookupNicknameInUtf8(std::string_view nickname) const {
    return ini_.read().valueInUtf8(section, nickname).value_or("");
}

Result<bool> AddressBook::isInAddressBook(std::string_view email) const {
    const auto all = entries();
    if (!all)
        return all.error();
    return std::ranges::any_of(
        *all, [&](const TApelido& entry) { return text::equalsIgnoringCase(entry.email, text::trim(email)); });
}

Result<> AddressBook::storeNickname(std::string_view nickname, std::string_view utf8Value) {
    if (!files_.exists(path_))
        std::ignore = files_.makeFolders(platform::folderOf(path_)); // the write says when that fails
    return ini_.edit([&](platform::IniDocument& document) { document.setInUtf8(section, nickname, utf8Value); });
}

// Finds the entry by its parsed value and removes the first line that matches, so an identical
// second line stays. The other bytes are written back unchanged, a byte order mark included.
// Without a match nothing is written and the result is still success.
Result<> AddressBook::deleteNickname(const TApelido& entry) {
    auto bytes = files_.readFile(path_);
    if (!bytes)
        return bytes.error();
    const bool isUtf8 = text::isValidUtf8(*bytes);
    for (auto rest = text::withoutByteOrderMark(*bytes); !rest.empty();) {
        const auto line = text::takeLine(rest);
        if (readEntry(line, isUtf8) == entry)
            return files_.writeFile(path_, text::concat(bytes->substr(0, line.data() - bytes->data()), rest));
    }
    return {};
}

// A line that starts with ';' or '[' would be skipped on reading, and a '=' would cut the nickname
// short: "a=b" would come back as "a".
bool isValidNickname(std::string_view nickname) {
    nickname = text::trim(nickname);
    return !nickname.empty() && !text::contains("\"'.;<[", nickname.front()) && !text::contains(nickname, '=');
}

} // namespace quelmar::mail
