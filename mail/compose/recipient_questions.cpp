#include "mail/compose/recipient_questions.h"

#include "mail/address_book/address_book.h"
#include "mail/address_book/choose_addresses.h"
#include "mail/compose/address_list.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

/// Left in the field after an unknown nickname, so that Enter alone gives up.
constexpr std::string_view giveUpWord = "ESC";

/// Puts an address in the place of an arrow or a nickname. False when the question must be asked again.
bool resolveAnswer(Client& client, Key key, std::string& answer) {
    if (key.isUpOrDown()) {
        const auto chosen = chooseAddressesFromBook(client);
        answer = chosen.value_or(answer);
        return chosen && (answer.empty() || confirmRecipient(client, answer) == Answer::Yes);
    }
    if (!answer.starts_with('*'))
        return true;
    answer = lookupStarredNickname(client, answer);
    if (!answer.empty())
        return confirmRecipient(client, answer) == Answer::Yes;
    answer = giveUpWord;
    showAndSpeakMessage(client, Message::QZAPEINV, 2);
    return false;
}

std::optional<std::string> readRecipient(Client& client, std::string_view preset, std::string_view spokenPreset) {
    for (std::string answer(preset);;) {
        showAndSpeakMessage(client, Message::QZENDDST, 1);
        showAndSpeakMessage(client, Message::QZAPELID, 1);
        client.speech.speakText(spokenPreset);
        const auto key = editField(client.runtime, answer);
        client.console.writeLine();
        if (key == Key::Esc || (answer == giveUpWord && !key.isUpOrDown()))
            return {};
        if (!resolveAnswer(client, key, answer))
            continue;
        if (!hasSeparatingComma(answer))
            return answer;
        showAndSpeakMessage(client, Message::QZSOUMDS, 1);
        answer = preset;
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

std::string lookupStarredNickname(const Client& client, std::string_view typed) {
    return AddressBook(client.files, client.settings.addressBookFile).lookupNickname(text::trim(typed.substr(1)));
}

std::optional<std::string> askRecipient(Client& client, std::string_view preset) {
    return readRecipient(client, preset, {});
}

void changeRecipient(Client& client, std::string& recipient) {
    const auto answer = readRecipient(client, recipient, recipient);
    if (!answer)
        return showAndSpeakMessage(client, Message::QZDESIST, 2);
    if (*answer != recipient)
        showAndSpeakMessage(client, Message::QZOK, 2);
    recipient = *answer;
}

} // namespace quelmar::mail
