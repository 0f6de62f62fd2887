#include "mail/browse/associate_nickname.h"

#include "mail/address_book/address_book.h"
#include "mail/address_book/address_book_menu.h"
#include "mail/browse/letter_search.h"
#include "mail/dialogue/questions.h"
#include "mail/mime/header_parser.h"
#include "mail/store/stored_header.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

constexpr int questionRow = 20;

/// "Name" <e-mail>, where a bare address is its own name. The name is trimmed, inside its quotes too, so that the
/// blanks around it are neither offered nor stored.
std::string inAddressBookForm(std::string_view address) {
    address = text::trim(address);
    const auto bracket = address.find('<');
    if (bracket == std::string_view::npos)
        return text::concat("\"", address, "\" <", address, ">");
    const auto angle = address.substr(bracket);
    auto name = text::trim(address.substr(0, bracket));
    const bool isQuoted = name.size() >= 2 && name.front() == '"' && name.back() == '"';
    if (isQuoted)
        name = text::trim(name.substr(1, name.size() - 2));
    else if (text::contains(name, '"'))
        return text::concat(name, " ", angle);
    if (name.empty())
        name = text::trim(angle.substr(1, angle.find('>') - 1));
    return text::concat("\"", name, "\" ", angle);
}

/// The name is proposed. Empty when the user gives up.
std::string askNickname(Runtime& runtime, std::string_view address) {
    for (;;) {
        clearScreenLines(runtime.console, questionRow);
        showAndSpeakMessage(runtime, Colour::Red, Message::QZQAPELI, 1);
        runtime.writeLineAndSpeak(address);
        std::string nickname(address.substr(1, address.find('"', 1) - 1));
        const auto key = runtime::editField(runtime, nickname);
        runtime.console.writeLine();
        if (key == Key::Enter || key == Key::Esc)
            return std::string(key == Key::Enter ? text::trim(nickname) : "");
    }
}

/// A nickname that may be stored, or the message that ends the command.
Result<std::string, Message> askUsableNickname(Runtime& runtime, const AddressBook& book, std::string_view address) {
    for (;;) {
        auto nickname = askNickname(runtime, address);
        if (!isValidNickname(nickname))
            return nickname.empty() ? Message::QZDESIST : Message::QZAPEINV;
        if (book.lookupNickname(nickname).empty())
            return nickname;
        const auto warning = [&] { warnOfTakenNickname(runtime); };
        const auto choosesAnother = askYesNoBelow(runtime, questionRow, warning, Answer::No);
        if (choosesAnother == Answer::No)
            return nickname;
        if (choosesAnother == Answer::Cancel)
            return Message::QZDESIST;
    }
}

/// The correspondent's words as the letter has them, in the same form; the Latin-1 that was shown when the letter
/// can't be read again or no longer says the same.
std::string inAddressBookFormInUtf8(Browse& browse, std::string_view shown) {
    const auto field = browse.isOfReceived() ? "From" : "To";
    const auto correspondent = parseHeaderOf(browse.client.files, browse.currentPath(),
                                             [&](HeaderReader& header) { return parseFieldInUtf8(header, field); });
    auto utf8 = correspondent ? inAddressBookForm(*correspondent) : std::string();
    return text::convertUtf8ToLatin1(utf8) == shown ? utf8 : text::convertLatin1ToUtf8(shown);
}

} // namespace

void associateNickname(Browse& browse) {
    auto& client = browse.client;
    AddressBook book(client.files, client.settings.addressBookFile);
    const auto address = inAddressBookForm(browse.correspondentOf(browse.currentLetter()));
    const auto nickname = askUsableNickname(client, book, address);
    if (!nickname)
        return showStatusMessage(client, nickname.error());

    const auto isKnown = book.isInAddressBook(extractAngleAddress(address));
    if (!isKnown)
        showStatusMessage(client, Message::QZARQAPL);
    else if (*isKnown)
        return showStatusMessage(client, Message::QZEMJAEX);
    const auto stored = book.storeNickname(*nickname, inAddressBookFormInUtf8(browse, address));
    showStatusMessage(client, stored ? Message::QZOK : Message::QZERRDSK);
}

} // namespace quelmar::mail
