#pragma once

#include "mail/address_book/address_book.h"
#include "mail/client.h"
#include "mail/compose/original_words.h"
#include "mail/dialogue/questions.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmar::mail {

/// Shows and speaks "Enviando para", the address, and the question whether that is right.
void showDestinationQuestion(Runtime& runtime, std::string_view address);

Answer confirmRecipient(Runtime& runtime, std::string_view address);

/// Addresses as the user sees them, and the words beyond Latin-1 of the address-book entries that they came from.
struct BookAddresses {
    std::string shown;
    OriginalWords words;
};

BookAddresses bookAddressesOf(const std::vector<TApelido>& entries);

/// For a text such as "*ana", what the address book has under that nickname; empty when it has nothing.
BookAddresses lookupStarredNickname(const Client& client, std::string_view typed);

/// One recipient: typed, by nickname, or chosen from the address book with an arrow. The field starts with the preset.
/// It may be empty; it is nothing when the user gave up. An answer from the book gives `words` those of its entry; any
/// other leaves them for what the user kept of the preset.
std::optional<std::string> askRecipient(Client& client, OriginalWords& words, std::string_view preset = {});

/// The same, speaking the present recipient, which stays when the user gives up.
void changeRecipient(Client& client, std::string& recipient, OriginalWords& words);

} // namespace quelmar::mail
