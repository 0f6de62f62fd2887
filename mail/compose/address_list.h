#pragma once

#include <string>
#include <string_view>
#include <vector>

// An entry is a bare address, or a name and an address in angle brackets. What stands in double quotes is only ever
// part of a name, be it a comma or a bracket.

namespace quelmar::mail {

using AddressList = std::vector<std::string>;

/// What the To field says of a letter that has copies only: an empty group (RFC 5322, 3.4).
constexpr std::string_view undisclosedRecipient = "Undisclosed-Recipients:;";

/// The entry's address alone, without brackets.
std::string addressOf(std::string_view entry);

/// What stands before the bracketed address, without its quotes; else the comment after a bare address. It may be
/// empty.
std::string nameOf(std::string_view entry);

/// The entries of a text such as the value of a Cc field, in its order and with no control characters. The names of
/// groups are dropped. A name whose comma was hidden in an encoded word (`Silva, Ana <ana@x>`) is put in quotes.
AddressList splitAddresses(std::string_view addresses);

/// The same in reverse order, which is how a copy list starts.
AddressList parseAddressList(std::string_view addresses);

std::string joinAddresses(const AddressList& list, std::string_view separator = ", ");

/// An entry as it is shown and spoken: the words of its name, then its address in brackets. A name that holds a comma
/// or a semicolon is put in quotes, so that it reads as one name; quotes inside it stay as they are. An entry without
/// brackets is shown as it is written.
std::string showEntry(std::string_view entry);

/// Every entry so, with ", " between them. A list that is only an empty group shows as the group: "Turma:;".
std::string showAddresses(std::string_view addresses);

/// The name of the first entry, else its address; for a list that is only an empty group, the group. An entry without
/// brackets is given as it is written.
std::string showFirstCorrespondent(std::string_view addresses);

/// The entries that a recipient's text puts in the envelope and the To field. One with a quoted name is cut to that
/// name and its bracketed address, which drops the nickname of an address-book line; without brackets it is left out.
AddressList listMainRecipients(std::string_view recipient);

/// Each entry ends before a "(" that follows its at sign.
std::string withoutComments(std::string_view addresses);

/// The text holds a comma that is not in a quoted name.
bool hasSeparatingComma(std::string_view addresses);

/// Some entry of the list has the very same address as this one.
bool holdsAddress(const AddressList& list, std::string_view entry);

} // namespace quelmar::mail
