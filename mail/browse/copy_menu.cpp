/*
 * Asks by key or menu what to do with the letters, and runs the command of that key. One table
 * feeds the spoken help, the menu and the search for the key, so a new row shows up in all three.
 * A key outside the table runs nothing and gets a message.
 */
#include "mail/browse/copy_menu.h"

#include "mail/browse/append_letters.h"
#include "mail/browse/copy_letters.h"
#include "mail/browse/replicate_letter.h"
#include "mail/dialogue/menus.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

struct CopyCommand {
    Key key;
    Message text;
    void (*run)(Browse&);
    std::optional<Key> otherKey = {};
};

constexpr CopyCommand copyCommands[] = {
    {'C', Message::QZAJU52A, replicateCurrentLetter, 'R'},
    {'D', Message::QZAJU53A, copyLetters},
    {'M', Message::QZAJU54A, moveLetters},
    {'T', Message::QZAJU55A, copyAllLetters},
    {'A', Message::QZAJU56A, appendLettersToFile, 'Z'},
    {Key::CtrlA, Message::QZAJU57, appendAllLettersToFile, Key::CtrlZ},
};

void speakCopyHelp(Runtime& runtime) {
    showAndSpeakMessage(runtime, Message::QZAJUD51, 1);
    for (const auto& command : copyCommands)
        showAndSpeakMessage(runtime, command.text, 1);
}

Key askKindOfCopy(Runtime& runtime) {
    // The help is the loop's step, so F1 speaks it and then the question comes again. A menu left
    // without a choice counts as Esc.
    for (auto& console = runtime.console;; speakCopyHelp(runtime)) {
        showAndSpeakMessage(runtime, Colour::Magenta, Message::QZTIPCOP);
        auto key = runtime.readKeyPair().upperCased();
        if (opensMenu(key))
            key = chooseByMenu(runtime, commandMenuBox(console, 44), menuOptionsOf(copyCommands)).value_or(Key::Esc);
        console.writeLine();
        if (key != Key::F1)
            return key;
    }
}

} // namespace

void runCopyLetterMenu(Browse& browse) {
    const auto key = askKindOfCopy(browse);
    // A row without a second key has an empty `otherKey`, which equals no key, so it answers to
    // its first one alone.
    const auto* command = std::ranges::find_if(
        copyCommands, [&](const CopyCommand& row) { return row.key == key || row.otherKey == key; });
    if (command != std::end(copyCommands))
        command->run(browse);
    else
        showAndSpeakMessage(browse, key == Key::Esc ? Message::QZOK : Message::QZOPVINV, 1);
}

} // namespace quelmar::mail
