/*
 * Reads, edits, marks, sends and resends the letters of a list. A received letter's read mark is
 * part of its file name, so marking is a renaming that the list must follow. A reader or an editor
 * may still run when its command returns: a callback then sets the mark at the reader's end, and
 * the editor is noted in the client until `waitForLetterInEditor` finds it closed.
 */
#include "mail/browse/letter_commands.h"

#include "mail/browse/progress_beeps.h"
#include "mail/dialogue/questions.h"
#include "mail/mime/open_letter.h"
#include "mail/reading/editor.h"
#include "mail/reading/header_items.h"
#include "mail/reading/read_letter.h"
#include "mail/send/send_letters.h"
#include "mail/store/letter_copies.h"

#include "platform/path.h"

#include <memory>
#include <tuple>

namespace quelmar::mail {
namespace {

LetterNaming receivedNaming(Client& client) {
    return client.naming(client.receivedNameCounter);
}

void reportReadMark(Runtime& runtime, const Result<ReadMark>& mark) {
    if (!mark)
        return showStatusMessage(runtime, messageFor(mark.error()));
    showStatusMessage(runtime, *mark == ReadMark::Read ? Message::QZMARCAD : Message::QZNMARCA);
}

/// Once the last of them has ended, and none with a failure, which has been said then.
void markReadWhenEnded(Client& client, const std::string& folder, const std::string& fileName,
                       const std::vector<platform::ProcessId>& programs) {
    struct Waiting {
        std::size_t running;
        bool hasFailed = false;
    };
    // Shared by the callbacks, which may run after this function has returned. For the same reason
    // folder and name are captured as copies, while the client is held by reference and must
    // outlive the callbacks.
    const auto waiting = std::make_shared<Waiting>(Waiting{programs.size()});
    for (const auto program : programs)
        client.runtime.programs.whenEnded(program, [&client, waiting, folder, fileName](platform::ProcessEnd end) {
            // With three programs the count goes 2, 1, 0, and only the last to end goes on to mark
            // the letter. A failure of any one is remembered, so the letter then stays unread.
            waiting->hasFailed |= end == platform::ProcessEnd::Failed;
            if (--waiting->running > 0 || waiting->hasFailed)
                return;
            if (!client.files.exists(platform::pathFrom(folder, fileName)))
                return; // The user moved or removed it meanwhile.
            const auto marked =
                renameForReadMark(client.files, receivedNaming(client), folder, fileName, ReadMark::Read);
            if (!marked)
                return showStatusMessage(client, messageFor(marked.error()));
            // No list is changed from here; the old and the new name are left in the client
            // instead.
            client.lettersRenamedLate.push_back({folder, fileName, *marked});
        });
}

/// The read mark tells whether the user has had the letter: a reader that ends with a failure leaves it unread, even
/// when the user came back to the list while it ran.
void readCurrentLetter(Browse& browse, bool asText) {
    auto& client = browse.client;
    const auto seen = readLetter(client, browse.letters, browse.current(), browse.kind.letters, asText);
    // `toggleReadMark` reverses the mark, so a letter that already has one must not get that far,
    // or reading it again would make it unread.
    if (seen.wasSeen && browse.isOfReceived() && !hasReadMark(browse.currentFileName())) {
        if (!seen.leftOpen.empty())
            markReadWhenEnded(client, browse.letters.folder(), browse.currentFileName(), seen.leftOpen);
        else if (const auto mark = browse.letters.toggleReadMark(browse.current(), receivedNaming(client)); !mark)
            reportReadMark(client, mark);
    }
    client.console.flushKeyboard(); // Keys that were meant for the reader must not act on the list.
}

/// None when the user gives up.
Browse::Indexes askWhichToResend(Browse& browse) {
    auto marked = browse.markedLetters();
    const auto question = [&] { showAndSpeakMessage(browse, marked.empty() ? Message::QZREECAR : Message::QZREESEL); };
    const auto answer = askYesNoBelow(browse, 19, question);
    // Without marks the question is about the current letter, and No gives up. With marks, No
    // falls back to the current letter, and only giving up yields none.
    if (answer == Answer::Cancel || (answer == Answer::No && marked.empty()))
        return {};
    if (answer == Answer::No || marked.empty())
        return {browse.current()};
    return marked;
}

} // namespace

void readAsText(Browse& browse) {
    readCurrentLetter(browse, true);
}

void readByType(Browse& browse) {
    readCurrentLetter(browse, false);
}

void editLetterFile(Browse& browse) {
    auto& client = browse.client;
    if (!client.files.exists(browse.currentPath())) // An editor would take it for a new file.
        return showStatusMessage(browse, Message::QZCARSUM);
    auto editor = openInEditor(client, browse.currentPath(), browse.kind.letters).stillRunning;
    std::ignore = waitUntilEditorCloses(client, editor); // A failure has been said.
    if (editor) {
        // The editor still has the file, so the header is not reloaded yet;
        // `waitForLetterInEditor` does that later.
        client.letterInEditor = {*editor, browse.letters.folder(), browse.currentFileName()};
        return;
    }
    if (const auto reloaded = browse.letters.reloadLetterHeader(browse.current()); !reloaded)
        showStatusMessage(browse, messageFor(reloaded.error()));
}

bool waitForLetterInEditor(Browse& browse) {
    auto& client = browse.client;
    if (!client.letterInEditor)
        return true;
    std::optional editor = client.letterInEditor->editor;
    // The wait works on a copy. If that is still set afterwards, the editor still runs, the note
    // in the client stays, and the next call waits again.
    std::ignore = waitUntilEditorCloses(client, editor);
    if (editor)
        return false;
    const auto edited = *std::exchange(client.letterInEditor, std::nullopt);
    // Another folder is listed by now, so no entry here needs its header read again.
    if (edited.folder != browse.letters.folder())
        return true;
    // The letter is sought by name, since the note holds no index.
    for (std::size_t index = 0; index < browse.letters.size(); ++index)
        if (browse.letters[index].letter->fileName == edited.fileName)
            std::ignore = browse.letters.reloadLetterHeader(index); // At worst the list tells what it told.
    return true;
}

void listLetterHeader(Browse& browse) {
    const auto letter = openLetter(browse.client.files, browse.currentPath());
    if (!letter)
        showStatusMessage(browse, messageFor(letter.error()));
    // A letter that can't be opened still gets its items shown, from what the list knows of it.
    browseLetterHeaderItems(browse, letter ? letter->root() : browse.letters[browse.current()]);
}

void toggleReadMark(Browse& browse) {
    reportReadMark(browse, browse.letters.toggleReadMark(browse.current(), receivedNaming(browse.client)));
}

void toggleAllReadMarks(Browse& browse) {
    reportReadMark(browse, browse.letters.toggleAllReadMarks(receivedNaming(browse.client), progressBeeps(browse)));
}

void sendListedLetters(Browse& browse) {
    const auto marked = browse.markedLetters();
    std::vector<std::string> fileNames;
    for (const auto index : marked.empty() ? browse.allLetters() : marked)
        fileNames.push_back(browse.letters[index].letter->fileName);
    sendLetters(browse.client, fileNames);
    browse.end(browse.kind);
}

void resendLetters(Browse& browse) {
    auto& client = browse.client;
    const auto chosen = askWhichToResend(browse);
    if (chosen.empty())
        return showStatusMessage(client, Message::QZDESIST);
    for (const auto index : chosen) {
        // The first failure ends the command; the copies made before it stay among the prepared
        // letters.
        const auto copied = copyToOutbox(client.files, client.naming(client.copyNameCounter),
                                         client.settings.sendDirectory, browse.letters.pathOf(index));
        if (!copied)
            return showStatusMessage(client, messageFor(copied.error()));
    }
    showStatusMessage(client, chosen.size() < 2 ? Message::QZCARPRP : Message::QZCARPRS);
}

} // namespace quelmar::mail
