/*
 * Asks for the recipient of a letter and keeps two forms of the answer together: the Latin-1 text
 * that the user edits, and the original words behind it. readRecipient repeats the question, while
 * resolveAnswer replaces an arrow or a starred nickname with addresses from the book and has them
 * confirmed. The loop ends with an answer that has no separating comma, or when the user gives up.
 */
#include "mail/compose/recipient_questions.h"

#include "mail/address_book/address_book.h"
#include "mail/address_book/choose_addresses.h"
#include "mail/compose/address_list.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

/// Left in the field after an unknown nickname, so that Enter alone gives up.
constexpr std::string_view giveUpWord = "ESC";

/// Puts an address, with the words of its entry, in the place of an arrow or a nickname. False when the question must
/// be asked again.
bool resolveAnswer(Client& client, Key key, std::string& answer, OriginalWords& words) {
    const auto take = [&](BookAddresses found) {
        answer = std::move(found.shown);
        words = std::move(found.words);
    };
    if (key.isUpOrDown()) {
        const auto chosen = chooseAddressesFromBook(client);
        if (!chosen)
            return false;
        take(bookAddressesOf(*chosen));
        // A refusal leaves the address and its words in place, so the next round starts from them
        // in the field.
        return confirmRecipient(client, answer) == Answer::Yes;
    }
    if (!answer.starts_with('*'))
        return true;
    take(lookupStarredNickname(client, answer));
    if (!answer.empty())
        return confirmRecipient(client, answer) == Answer::Yes;
    answer = giveUpWord;
    showAndSpeakMessage(client, Message::QZAPEINV, 2);
    return false;
}

std::optional<std::string> readRecipient(Client& client, std::string_view preset, std::string_view spokenPreset,
                                         OriginalWords& words) {
    // A working copy: the caller's words change only together with an accepted answer, and giving
    // up leaves them as they were.
    auto answerWords = words;
    for (std::string answer(preset);;) {
        showAndSpeakMessage(client, Message::QZENDDST, 1);
        showAndSpeakMessage(client, Message::QZAPELID, 1);
        client.speech.speakText(spokenPreset);
        const auto key = editField(client.runtime, answer);
        client.console.writeLine();
        // The word counts as giving up when typed by hand too. With an arrow it is only what the
        // field still held, and the address book opens.
        if (key == Key::Esc || (answer == giveUpWord && !key.isUpOrDown()))
            return {};
        if (!resolveAnswer(client, key, answer, answerWords))
            continue;
        // Entries chosen together from the book come joined by commas, such as "a@x,b@y", so they
        // are refused here even after a Yes. Text and words then both go back to the preset, so
        // that they still match.
        if (!hasSeparatingComma(answer)) {
            words = std::move(answerWords);
            return answer;
        }
        showAndSpeakMessage(client, Message::QZSOUMDS, 1);
        answer = preset;
        answerWords = words;
    }
}

} // namespace

void showDestinationQuestion(Runtime& runtime, std::string_view address) {
    showAndSpeakMessage(runtime, Colour::Magenta, Message::QZENVPAR);
    runtime.console.clearToLineEnd();
    runtime.writeLineAndSpeak(showAddresses(address));
    showAndSpeakMessage(runtime, Message::QZCNFDST);
}

Answer confirmRecipient(Runtime& runtime, std::string_view address) {
    return askYesNo(runtime, [&] { showDestinationQuestion(runtime, address); });
}

BookAddresses bookAddressesOf(const std::vector<TApelido>& entries) {
    std::string shown;
    std::string utf8;
    for (const auto& entry : entries) {
        const auto address = entry.address();
        shown += text::concat(shown.empty() ? "" : ",", address);
        // An entry without a UTF-8 address lends its converted Latin-1 one, so both lists hold the
        // same entries in the same order.
        utf8 += text::concat(utf8.empty() ? "" : ",",
                             entry.utf8Address.empty() ? text::convertLatin1ToUtf8(address) : entry.utf8Address);
    }
    return {shown, OriginalWords::of(utf8, shown)};
}

BookAddresses lookupStarredNickname(const Client& client, std::string_view typed) {
    const AddressBook book(client.files, client.settings.addressBookFile);
    // Needs at least one character, since substr(1) throws on an empty view. The first one is
    // dropped unchecked, and "* ana" gives "ana".
    const auto nickname = text::trim(typed.substr(1));
    auto shown = book.lookupNickname(nickname);
    auto words = OriginalWords::of(book.lookupNicknameInUtf8(nickname), shown);
    return {std::move(shown), std::move(words)};
}

std::optional<std::string> askRecipient(Client& client, OriginalWords& words, std::string_view preset) {
    return readRecipient(client, preset, {}, words);
}

void changeRecipient(Client& client, std::string& recipient, OriginalWords& words) {
    const auto answer = readRecipient(client, recipient, recipient, words);
    if (!answer)
        return showAndSpeakMessage(client, Message::QZDESIST, 2);
    // An unchanged answer is accepted without a message.
    if (*answer != recipient)
        showAndSpeakMessage(client, Message::QZOK, 2);
    recipient = *answer;
}

} // namespace quelmar::mail
