#include "mail/compose/compose_options.h"

#include "mail/compose/attachment_questions.h"
#include "mail/compose/copy_entry.h"
#include "mail/compose/copy_lists.h"
#include "mail/compose/recipient_questions.h"
#include "mail/compose/text_questions.h"
#include "mail/dialogue/menus.h"
#include "mail/reading/editor.h"
#include "text/strings.h"

#include <tuple>
#include <utility>

namespace quelmar::mail {
namespace {

void changeSubject(Composition& letter) {
    if (auto subject = askSubject(letter.client, letter.draft.subject))
        letter.draft.subject = *std::move(subject);
}

void changeMainRecipient(Composition& letter) {
    changeRecipient(letter.client, letter.draft.recipient, letter.draft.recipientWords);
}

struct ComposeCommand {
    Key key;
    Message text;
    void (*run)(Composition&); ///< null for the key that the loop itself acts on
};

constexpr ComposeCommand composeCommands[] = {
    {'A', Message::QZAJEN01, [](Composition& c) { askAttachments(c.client, c.draft); }},
    {'C', Message::QZAJEN02, [](Composition& c) { enterCarbonCopies(c.client, c.draft, CopyKind::Carbon); }},
    {'O', Message::QZAJEN08, [](Composition& c) { enterCarbonCopies(c.client, c.draft, CopyKind::Blind); }},
    {'S', Message::QZAJEN03, changeSubject},
    {'D', Message::QZAJEN04, changeMainRecipient},
    {'E', Message::QZAJEN05, editText},
    {'F', Message::QZAJEN09, [](Composition& c) { browseCarbonLists(c.client, c.draft); }},
    {'L', Message::QZAJEN06, [](Composition& c) { clearCarbonLists(c.client, c.draft); }},
    {Key::Esc, Message::QZAJEN07, nullptr},
};

void showComposeHelp(Composition& letter) {
    letter.showHeading();
    showAndSpeakMessage(letter.client, Colour::Blue, Message::QZAJUD01, 1);
    for (const auto& command : composeCommands)
        showAndSpeakMessage(letter.client, command.text, 1);
    lingerOnHelp(letter.client);
}

Key chooseComposeOption(Runtime& runtime) {
    return chooseByMenu(runtime, commandMenuBox(runtime.console, 50), menuOptionsOf(composeCommands))
        .value_or(Key::None);
}

Key askOption(Runtime& runtime) {
    runtime.console.writeLine();
    const auto key = askForAnyKey(runtime, Message::QZENTFEC, Colour::Red);
    return key.isUpOrDown() ? chooseComposeOption(runtime) : key;
}

void runCommand(Composition& letter, Key key) {
    for (const auto& command : composeCommands)
        if (command.key == key)
            return command.run(letter);
    if (key != Key::None && !key.isSpecial())
        showAndSpeakMessage(letter.client, Message::QZOPVINV, 1);
}

/// Copies alone will do, but not a main recipient in which no address is found. Asks for one when it must.
bool checkRecipient(Composition& letter) {
    auto& draft = letter.draft;
    const bool hasCopies = !draft.carbonCopyList.empty() || !draft.blindCopyList.empty();
    if (text::isBlank(draft.recipient) ? hasCopies : !listMainRecipients(draft.recipient).empty())
        return true;
    showAndSpeakMessage(letter.client, Message::QZSEMDES, 1);
    draft.recipient = askRecipient(letter.client, draft.recipientWords, draft.recipient).value_or("");
    return false;
}

void sayCancelled(Composition& letter) {
    if (letter.editExisting)
        return showAndSpeakMessage(letter.client, Message::QZEDICAN, 2);
    showAndSpeakMessage(letter.client, Message::QZOK);
    letter.client.console.write(" ");
    showAndSpeakMessage(letter.client, Message::QZCANCEL, 2);
}

} // namespace

bool runComposeOptions(Composition& letter) {
    for (;;) {
        switch (const auto key = askOption(letter.client); key.code()) {
        case Key::Enter:
            if (settleText(letter) && checkRecipient(letter))
                return true;
            break;
        case Key::Esc:
            if (askToCancel(letter))
                return false;
            break;
        case 'N': sayCancelled(letter); return false;
        case 'P': letter.client.personalCopyMark = true; break;
        case Key::F1: showComposeHelp(letter); break;
        default: runCommand(letter, key);
        }
    }
}

bool askToCancel(Composition& letter) {
    if (askForAnyKey(letter.client, letter.editExisting ? Message::QZCAEDCA : Message::QZCAPREC, Colour::Red) != 'S')
        return false;
    sayCancelled(letter);
    return true;
}

void editText(Composition& letter) {
    if (!settleText(letter))
        return;
    const auto kind = letter.editExisting ? LetterKind::Prepared : LetterKind::Received;
    letter.editor = openInEditor(letter.client, letter.textFile.path, kind).stillRunning;
    std::ignore = waitUntilEditorCloses(letter.client, letter.editor);
}

bool settleText(Composition& letter) {
    if (!waitUntilEditorCloses(letter.client, letter.editor))
        return false;
    if (!letter.signature.empty())
        appendSignature(letter.client, letter.textFile, std::exchange(letter.signature, {}));
    return true;
}

} // namespace quelmar::mail
