/*
 * Splits the value of an address field into entries and takes the names and addresses out of them.
 * The searches run on a "shape", a copy of equal length in which quoted text, comments or
 * bracketed text are overwritten, so that a separator inside them isn't found; the positions found
 * are then used on the original text. `splitAddresses` is the base of the functions that take a
 * whole field, while `nameOf` and `addressOf` read one entry.
 */
#include "mail/compose/address_list.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

constexpr auto nowhere = std::string_view::npos;

/// Overwrites what stands between each `open` and its `close`, so that a search passes over it.
std::string hideBetween(std::string_view addresses, char open, char close) {
    // The length must not change, or positions in the shape would no longer fit the original.
    // `"Silva, Ana" <a@x>` becomes `"__________" <a@x>`, where the comma is gone but the quotes
    // and brackets can still be found.
    std::string shape(addresses);
    for (auto start = shape.find(open); start != nowhere;) {
        auto end = start + 1;
        // A backslash takes the next character with it, so `\"` doesn't close a quoted name. That
        // step can pass the end of the text, hence the `>=` below.
        while (end < shape.size() && shape[end] != close)
            end += shape[end] == '\\' ? 2U : 1U;
        // Without a closing character the rest stays visible, so one stray quote doesn't swallow
        // the separators after it.
        if (end >= shape.size())
            break;
        shape.replace(start + 1, end - start - 1, end - start - 1, '_');
        start = shape.find(open, end + 1);
    }
    return shape;
}

// Must come before parentheses are hidden: a "(" within a quoted name would otherwise open a
// comment.
std::string hideQuoted(std::string_view addresses) {
    return hideBetween(addresses, '"', '"');
}

std::string hideNames(std::string_view addresses) {
    return hideBetween(hideQuoted(addresses), '(', ')');
}

/// Letters prepared by earlier versions said so in this form, which is no group at all.
constexpr std::string_view bracketedUndisclosedRecipient = "<Undisclosed-Recipient:;>";

/// The trimmed pieces between commas and semicolons, each without the "name:" that may open a group (RFC 5322, 3.4).
AddressList splitAtSeparators(std::string_view addresses) {
    // Brackets are hidden as well, so the colon and semicolon in `<Undisclosed-Recipient:;>` don't
    // split it and the piece can be compared whole.
    const auto shape = hideBetween(hideNames(addresses), '<', '>');
    AddressList pieces;
    for (std::size_t start = 0; start < shape.size();) {
        const auto end = std::min(shape.find_first_of(",;:", start), shape.size());
        const auto piece = text::trim(addresses.substr(start, end - start));
        // A piece that ends at a colon is a group's name: "Turma: a@x, b@x;" gives "a@x" and
        // "b@x". For the last piece `end` may equal the size, where a `std::string` yields a null
        // character.
        if (!piece.empty() && shape[end] != ':' && piece != bracketedUndisclosedRecipient)
            pieces.emplace_back(piece);
        start = end + 1;
    }
    return pieces;
}

// An "@" or "<" in a quoted part or a comment doesn't count as an address.
bool isOnlyAName(std::string_view piece) {
    return hideNames(piece).find_first_of("@<") == nowhere;
}

// Cuts from the first "(" after the "@", so "a@x (Ana)" gives "a@x". Without an "@" nothing is
// cut, because a search that starts at `npos` finds nothing.
std::string_view withoutComment(std::string_view entry) {
    const auto shape = hideQuoted(entry);
    return text::trim(entry.substr(0, shape.find('(', shape.find('@'))));
}

// Drops what stands before a quoted name and after the address: `Silva "Ana" <a@x>` gives `"Ana"
// <a@x>`. A quote after the "<" belongs to no name, and the entry is kept whole. When no ">"
// follows the quote the result is empty, and `listMainRecipients` leaves the entry out.
std::string_view cutToQuotedName(std::string_view entry) {
    const auto shape = hideNames(entry);
    const auto quote = shape.find('"');
    if (quote == nowhere || quote > shape.find('<'))
        return entry;
    const auto end = shape.find('>', quote);
    return end == nowhere ? std::string_view() : entry.substr(quote, end + 1 - quote);
}

/// In double quotes, with a backslash before each quote and backslash that it holds (RFC 5322, 3.2.4).
std::string quoted(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

/// "Turma:" gives "Turma:;". A field's value has lost its final ";".
std::string showGroup(std::string_view addresses) {
    const auto colon = hideNames(addresses).find(':');
    if (colon == nowhere)
        return {};
    return text::concat(text::trim(addresses.substr(0, colon)), ":;");
}

/// Only such an entry is shown anew: one without brackets, such as "a@x (Ana)", is shown as it is written.
bool hasBracketedAddress(std::string_view entry) {
    return hideNames(entry).find('<') != nowhere;
}

} // namespace

std::string showEntry(std::string_view entry) {
    if (!hasBracketedAddress(entry))
        return text::blankControls(text::trim(entry));
    const auto name = nameOf(entry);
    auto address = addressOf(entry);
    if (name.empty())
        return address;
    // The name comes from `nameOf` without its quotes; they are put back where a separator in it
    // would look like the end of the entry.
    const bool holdsSeparator = name.find_first_of(",;") != nowhere;
    return text::concat(holdsSeparator ? text::concat("\"", name, "\"") : name, " <", address, ">");
}

std::string showAddresses(std::string_view addresses) {
    const auto entries = splitAddresses(addresses);
    if (entries.empty())
        return showGroup(addresses);
    std::string shown;
    for (const auto& entry : entries)
        shown.append(shown.empty() ? "" : ", ").append(showEntry(entry));
    return shown;
}

std::string showFirstCorrespondent(std::string_view addresses) {
    const auto entries = splitAddresses(addresses);
    if (entries.empty())
        return showGroup(addresses);
    const auto& first = entries.front();
    if (!hasBracketedAddress(first))
        return text::blankControls(text::trim(first));
    const auto name = nameOf(first);
    return name.empty() ? addressOf(first) : name;
}

std::string addressOf(std::string_view entry) {
    // The name is hidden for this search, so a "<" in quotes isn't taken for the start of the
    // address. If the ">" is missing, the address runs to the end of the entry.
    const auto bracket = hideNames(entry).find('<');
    const auto rest = bracket == nowhere ? withoutComment(entry) : entry.substr(bracket + 1);
    return text::blankControls(text::trim(rest.substr(0, rest.find('>'))));
}

std::string nameOf(std::string_view entry) {
    const auto shape = hideNames(entry);
    const auto bracket = shape.find('<');
    auto name = entry.substr(0, bracket);
    // Without brackets the name is the comment after the address: "a@x (Ana)" gives "Ana". If its
    // ")" is missing, the length computed below is too large and `substr` stops at the end of the
    // entry.
    if (bracket == nowhere) {
        const auto open = shape.find('(', shape.find('@'));
        const auto close = open == nowhere ? nowhere : shape.find(')', open);
        name = open == nowhere ? std::string_view() : entry.substr(open + 1, close - open - 1);
    }
    name = text::trim(name);
    // Only quotes that enclose the whole name are dropped: one that a name's encoded word held is a character of it.
    const auto closing = name.starts_with('"') ? hideQuoted(name).find('"', 1) : nowhere;
    // `"Ana" Silva` has text after the closing quote and so keeps its quotes.
    if (closing == nowhere || closing + 1 != name.size())
        return text::blankControls(name);
    std::string unescaped;
    for (std::size_t at = 1; at < closing; ++at)
        unescaped += name[at] == '\\' && at + 1 < closing ? name[++at] : name[at];
    return text::blankControls(unescaped);
}

AddressList splitAddresses(std::string_view addresses) {
    AddressList entries;
    for (auto& entry : splitAtSeparators(text::blankControls(addresses))) {
        const auto bracket = hideNames(entry).find('<');
        // An unquoted comma in a name has split it. For "Silva, Ana <a@x>" the entries hold
        // "Silva" when "Ana <a@x>" arrives; the two are joined as `"Silva, Ana" <a@x>`, quoted so
        // that a later split keeps them together. The inner loop goes backwards through as many
        // bare names as there are, so each is put in front. A bare name that no bracketed address
        // follows remains an entry.
        if (bracket != nowhere && !entries.empty() && isOnlyAName(entries.back())) {
            auto name = entry.substr(0, bracket);
            for (; !entries.empty() && isOnlyAName(entries.back()); entries.pop_back())
                name = text::concat(entries.back(), ", ", name);
            entry = text::concat(quoted(text::trim(name)), " ", entry.substr(bracket));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

AddressList parseAddressList(std::string_view addresses) {
    auto list = splitAddresses(addresses);
    // The last address written comes first in the result, unlike that of `splitAddresses`.
    std::reverse(list.begin(), list.end());
    return list;
}

std::string joinAddresses(const AddressList& list, std::string_view separator) {
    std::string joined;
    for (const auto& entry : list)
        joined.append(joined.empty() ? "" : separator).append(entry);
    return joined;
}

AddressList listMainRecipients(std::string_view recipient) {
    AddressList recipients;
    for (const auto& entry : splitAddresses(recipient)) {
        // Tested after the cut, as the cut itself can leave nothing.
        if (const auto cut = cutToQuotedName(entry); !addressOf(cut).empty())
            recipients.emplace_back(cut);
    }
    return recipients;
}

std::string withoutComments(std::string_view addresses) {
    auto list = splitAddresses(addresses);
    for (auto& entry : list)
        entry = std::string(withoutComment(entry));
    return joinAddresses(list);
}

bool hasSeparatingComma(std::string_view addresses) {
    // Only quoted text is hidden, so the comma in "a@x (Silva, Ana)" counts.
    return text::contains(hideQuoted(addresses), ',');
}

bool holdsAddress(const AddressList& list, std::string_view entry) {
    // Only the addresses are compared, so the same one under another name is found; letter case
    // must agree.
    const auto address = addressOf(entry);
    return std::any_of(list.begin(), list.end(), [&](const auto& listed) {
        return text::contains(listed, address) && addressOf(listed) == address; // The first test is the cheap one.
    });
}

} // namespace quelmar::mail
