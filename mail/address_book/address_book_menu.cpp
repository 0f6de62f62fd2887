#include "mail/address_book/address_book_menu.h"

#include "mail/address_book/address_book.h"
#include "mail/dialogue/menus.h"
#include "mail/dialogue/questions.h"
#include "mail/reading/editor.h"
#include "platform/path.h"
#include "runtime/widgets/file_chooser.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <tuple>

namespace quelmar::mail {
namespace {

constexpr MenuOption options[] = {
    {'I', Message::QZAJAP01},
    {'E', Message::QZAJAP02},
    {'T', Message::QZAJAP03},
    {'A', Message::QZAJAP04},
};

std::string askLine(Runtime& runtime, Message question) {
    showAndSpeakMessage(runtime, Colour::Red, question);
    return std::string(text::trim(runtime::readLineSpoken(runtime)));
}

/// A nickname that may be stored, or the message that ends the insertion.
Result<std::string, Message> askNewNickname(Runtime& runtime, const AddressBook& book) {
    for (;;) {
        auto nickname = askLine(runtime, Message::QZINFAPE);
        if (!isValidNickname(nickname))
            return nickname.empty() ? Message::QZDESIST : Message::QZAPEINV;
        if (book.lookupNickname(nickname).empty())
            return nickname;
        const auto choosesAnother = askYesNo(runtime, [&] { warnOfTakenNickname(runtime); });
        if (choosesAnother == Answer::No)
            return nickname;
        if (choosesAnother == Answer::Cancel)
            return Message::QZAPEINV;
    }
}

void insertNickname(Client& client) {
    AddressBook book(client.files, client.settings.addressBookFile);
    const auto nickname = askNewNickname(client, book);
    if (!nickname)
        return showAndSpeakMessage(client, nickname.error(), 2);
    const auto name = std::string(text::trim(text::replaceAll(askLine(client, Message::QZINFNOM), "\"", "")));
    const auto email = askLine(client, Message::QZINFEND);
    if (email.empty())
        return showAndSpeakMessage(client, Message::QZDESIST, 2);

    const auto isKnown = book.isInAddressBook(email);
    if (!isKnown)
        showStatusMessage(client, Message::QZARQAPL);
    else if (*isKnown)
        return showAndSpeakMessage(client, Colour::Red, Message::QZEMJAEX, 2);
    const auto address = TApelido{*nickname, name.empty() ? email : name, email}.address();
    const auto stored = book.storeNickname(*nickname, text::convertLatin1ToUtf8(address));
    showAndSpeakMessage(client, stored ? Message::QZOK : Message::QZERRDSK, 2);
}

/// What is done next with the book reads it, and may write it. An editor can't save the book in a folder that isn't
/// there.
void editAddressBookFile(Client& client) {
    const auto& path = client.settings.addressBookFile;
    std::ignore = client.files.makeFolders(platform::folderOf(path)); // the editor says when it can't save
    auto editor = openInEditor(client, path).stillRunning;
    std::ignore = waitUntilEditorCloses(client, editor);
}

void chooseAddressBookFile(Client& client) {
    const std::string folder(platform::folderOf(client.storage.read("APELIDOS")));
    const auto offerToCreate = [&] {
        showAndSpeakMessage(client, Colour::Red, Message::QZARQNDC);
        showAndSpeakMessage(client, Colour::Red, Message::QZSIMNAO);
    };
    std::string path;
    auto creates = Answer::No;
    while (creates == Answer::No) {
        showAndSpeakMessage(client, Colour::Red, Message::QZNOARQL, 1);
        runtime::reserveLines(client.console, 5);
        path = runtime::readFileName(client, 5, folder);
        client.console.writeLine();
        if (path.empty())
            return showAndSpeakMessage(client, Message::QZDESIST, 2);
        path = platform::pathFrom(folder, path);
        if (client.files.canOpenFile(path)) {
            client.settings.addressBookFile = path;
            return;
        }
        creates = askYesNo(client, offerToCreate, Answer::No);
    }
    if (creates == Answer::Cancel)
        return showAndSpeakMessage(client, Message::QZDESIST, 2);
    std::ignore = client.files.makeFolders(platform::folderOf(path)); // the file's creation says when that fails
    if (auto file = client.files.createNew(path); !file || !file->commit())
        return showAndSpeakMessage(client, Message::QZERRDSK, 2);
    client.settings.addressBookFile = path;
    showAndSpeakMessage(client, Message::QZOK, 2);
}

} // namespace

void runAddressBookMenu(Client& client) {
    showAndSpeakMessage(client, Colour::Red, Message::QZEDIAPE);
    client.console.clearToLineEnd();
    client.console.writeLine();
    switch (askForOption(client, options, Colour::Black, [] {}).code()) {
    case 'I': return insertNickname(client);
    case 'E': return editAddressBookFile(client);
    case 'T': return chooseAddressBookFile(client);
    case 'A':
    case 'B': client.runtime.writeLineAndSpeak(client.settings.addressBookFile); return client.console.writeLine();
    case Key::Esc: return showAndSpeakMessage(client, Message::QZDESIST, 2);
    default: return showAndSpeakMessage(client, Message::QZOPCINV, 2);
    }
}

void warnOfTakenNickname(Runtime& runtime) {
    showAndSpeakMessage(runtime, Message::QZAPJAEX, 1);
    showAndSpeakMessage(runtime, Message::QZDEESOU);
    showAndSpeakMessage(runtime, Message::QZSIMNAO);
}

} // namespace quelmar::mail
