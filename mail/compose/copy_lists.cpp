/*
 * Asks the user about a draft's copy lists and acts on the key pressed: keep or drop the copies of
 * a reply, empty one list or both, or open one for editing. Questions are built by one helper and
 * passed to askForKey with the keys it accepts. The lists are changed in place.
 */
#include "mail/compose/copy_lists.h"

#include "mail/compose/copy_list_editor.h"
#include "mail/dialogue/questions.h"

namespace quelmar::mail {
namespace {

/// A question of two lines, each on red.
Prompt twoLines(Runtime& runtime, Message first, Message second, int lineBreaksAfter) {
    // The messages are captured by value because the prompt outlives this call; runtime is a
    // reference and must outlive the prompt.
    return [=, &runtime] {
        showAndSpeakMessage(runtime, Colour::Red, first, 1);
        showAndSpeakMessage(runtime, Colour::Red, second, lineBreaksAfter);
    };
}

} // namespace

bool askReplyToAll(Runtime& runtime, AddressList& copies) {
    // After pruning, the question comes again, unless the list is now empty: then the reply goes
    // ahead without copies.
    while (!copies.empty()) {
        const auto key = askForKey(runtime, {Key::Enter, 'S', 'N', Key::Esc, Key::Up, Key::Down},
                                   twoLines(runtime, Message::QZRSPOUT, Message::QZENVIAT, 0));
        if (key.isUpOrDown()) {
            editAddressList(runtime, copies);
            continue;
        }
        if (!isYes(key))
            copies.clear();
        // N empties the list but still lets the reply go on; only Esc gives it up.
        return key != Key::Esc;
    }
    return true;
}

void clearCarbonLists(Runtime& runtime, Draft& draft) {
    const auto key =
        askForKey(runtime, {Key::Esc, 'C', 'N', 'O', 'T'}, twoLines(runtime, Message::QZDELICA, Message::QZLISOCT, 1));
    if (key == Key::Esc || key == 'N')
        return showStatusMessage(runtime, Message::QZDESIST);
    // T passes both tests and so empties both lists.
    if (key != 'O')
        draft.carbonCopyList.clear();
    if (key != 'C')
        draft.blindCopyList.clear();
    showAndSpeakMessage(runtime, Message::QZOK, 1);
}

void browseCarbonLists(Runtime& runtime, Draft& draft) {
    if (draft.carbonCopyList.empty() && draft.blindCopyList.empty())
        return showAndSpeakMessage(runtime, Message::QZLICAVA, 1);
    // With one list filled, its key is set here and no question is asked.
    Key key = draft.blindCopyList.empty() ? 'C' : 'O';
    if (!draft.carbonCopyList.empty() && !draft.blindCopyList.empty())
        key = askForKey(runtime, {Key::Esc, 'C', 'O'}, twoLines(runtime, Message::QZQLDFOL, Message::QZTEOCCS, 1));
    if (key == Key::Esc)
        return showStatusMessage(runtime, Message::QZDESIST);

    showAndSpeakMessage(runtime, key == 'C' ? Message::QZCOPCAR : Message::QZCOPCAO, 1);
    showAndSpeakMessage(runtime, Message::QZUSESET, 1);
    editAddressList(runtime, key == 'C' ? draft.carbonCopyList : draft.blindCopyList);
    showStatusMessage(runtime, Message::QZOK);
}

} // namespace quelmar::mail
