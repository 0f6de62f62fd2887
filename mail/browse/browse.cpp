/*
 * Keeps the letters of a folder and the pick list that shows them in step, with one index for
 * both. Before a key is read, the list's items are rebuilt from the letters; afterwards the marks
 * the user set go back to the letters, where the commands look for them. A line's text is made
 * only when the list asks for it, through a callback that loads the letter's header.
 */
#include "mail/browse/browse.h"

#include "mail/compose/address_list.h"
#include "mail/dialogue/headings.h"
#include "mail/mime/addresses.h"
#include "mail/mime/subjects.h"
#include "text/strings.h"

#include <algorithm>
#include <numeric>

namespace quelmar::mail {
namespace {

constexpr runtime::Area listArea{1, 3, 80, 17};
constexpr int dialogueRow = 19;
constexpr int correspondentWidth = 30;

// One and two have messages of their own; from three on the number itself is spoken.
void speakLetterCount(Runtime& runtime, std::size_t count) {
    if (count > 2)
        runtime.speech.speakText(std::to_string(count));
    else
        speakMessage(runtime, count == 1 ? Message::QZUMA : Message::QZDUAS);
    speakMessage(runtime, count == 1 ? Message::QZCARTA : Message::QZCARTAS);
}

} // namespace

// The letters are built from client and kind, so those two must stay declared before them. The
// list's callback holds this, which is why a Browse can't be copied.
Browse::Browse(Client& owner, BrowseKind listed)
    : client(owner), kind(listed), letters(client.files, client.folderOf(kind.letters), kind.letters,
                                           kind.onlyThisConfiguration ? client.settings.fileNamePrefix() : ""),
      list_(client, listArea, [this](std::size_t index, runtime::PickItem& item) { describeListItem(index, item); }) {
    list_.resetPickItems(letters.size());
    list_.setPickHighlight(1, correspondentWidth, Colour::Cyan);
}

void Browse::showHeader() const {
    showFolderHeader(client.console, kind.letters, letters.size());
}

void Browse::restart() {
    moveTo(0);
    showHeader();
    fillBrowsePickList();
    list_.drawPickList();
    if (client.subjectThreadMode)
        client.speech.speakText(std::to_string(letters.size()));
    else
        speakLetterCount(client, letters.size());
}

Key Browse::readCommandKey(bool speakOnEntry) {
    showHeader();
    fillBrowsePickList();
    // The beep of a marked letter would discard a key that was typed ahead.
    const auto key = list_.runPickList(speakOnEntry && !client.console.isKeyWaiting());
    // Done before any command runs, so that commands find the files under their present names.
    takeNamesChangedMeanwhile();
    list_.settleOnItem();
    // The marks must be saved here, as the next fill makes every item anew from the letters.
    for (std::size_t index = 0; index < letters.size(); ++index)
        letters[index].selected = list_.getPickItem(index).marked;
    client.console.moveCursorTo(1, dialogueRow);
    return key.upperCased();
}

void Browse::takeNamesChangedMeanwhile() {
    // The exchange empties the client's list, so a rename is applied once, and one for another
    // folder is dropped. Order matters: a to b, then b to c, leaves the letter as c.
    for (const auto& renamed : std::exchange(client.lettersRenamedLate, {})) {
        if (renamed.folder != letters.folder())
            continue;
        for (auto& entry : letters)
            if (entry.letter->fileName == renamed.oldName)
                entry.letter->fileName = renamed.newName;
    }
}

const TCarta& Browse::currentLetter() {
    if (const auto loaded = letters.loadLetterHeader(current()); !loaded)
        showStatusMessage(client, messageFor(loaded.error()));
    return *letters[current()].letter;
}

Browse::Indexes Browse::allLetters() const {
    Indexes all(letters.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

Browse::Indexes Browse::markedLetters() const {
    auto marked = allLetters();
    std::erase_if(marked, [&](std::size_t index) { return !letters[index].selected; });
    return marked;
}

// Both arguments use the places from before the removal, and anchor must be one of them. With
// leaving = {no, yes, yes, no} and anchor 2, one letter stays among the first three, so the user
// goes to place 0. With {yes, no} and anchor 0 none does, and the user is put before the list.
void Browse::removeLetters(const std::vector<bool>& leaving, std::size_t anchor) {
    letters.removeLettersFromList(leaving);
    const std::size_t staying = std::count(leaving.begin(), leaving.begin() + anchor + 1, false);
    if (staying == 0)
        list_.moveBeforeFirst();
    else
        moveTo(staying - 1);
}

void Browse::end(std::optional<BrowseKind> next) {
    hasEnded_ = true;
    nextKind_ = next;
}

/// Any command may have changed, sorted or removed letters, so the lines are described anew as they come into view.
void Browse::fillBrowsePickList() {
    list_.deletePickItems([&](std::size_t index) { return index >= letters.size(); });
    // An item without text is what makes describeListItem write its line again.
    for (std::size_t index = 0; index < letters.size(); ++index)
        list_.getPickItem(index) = {.marked = letters[index].selected};
}

/// A letter that can't be read says so in its line, so that it is heard when the user gets there.
void Browse::describeListItem(std::size_t index, runtime::PickItem& item) {
    if (!item.screenText.empty())
        return;
    const auto loaded = letters.loadLetterHeader(index);
    const auto& letter = *letters[index].letter;
    const auto correspondent = shortCorrespondent(correspondentOf(letter));
    const auto subject = loaded ? orNull(shownSubject(letter.subject)) : getMessageText(messageFor(loaded.error()));
    // Only the screen text is cut, to keep the subjects in one column; the spoken text has the
    // whole name.
    item.screenText = text::concat(text::padOrCut(correspondent, correspondentWidth), subject);
    item.spokenText = text::concat(correspondent, " ", subject);
}

std::string_view orNull(std::string_view value) {
    return text::isBlank(value) ? "NULO" : value;
}

std::string shortCorrespondent(std::string_view address) {
    return std::string(orNull(showFirstCorrespondent(address)));
}

} // namespace quelmar::mail
