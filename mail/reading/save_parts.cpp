/*
 * Saves parts of an opened letter as files: either one part under a name that the user edits, or
 * the marked parts in a chosen folder. Each path first settles a Destination, in which folder,
 * name and consent to overwrite are worked out, and creates the file after that. Giving up is told
 * apart from a failed write: the first ends as `NoFault`, the second as `Failed`, after a message.
 * Marked parts are handled one after another, so files written before a stop stay.
 */
#include "mail/reading/save_parts.h"

#include "mail/dialogue/destination_folder.h"
#include "mail/dialogue/overwriting.h"
#include "mail/reading/part_files.h"
#include "mail/settings/letter_folders.h"
#include "mail/store/letter_files.h"
#include "platform/path.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

constexpr int nameRow = 20;

/// False when the user gives up.
bool editName(Runtime& runtime, const TEstrutura& leaf, std::string& name) {
    // Enter and Esc end the editing. After another key that leaves the field, the name as edited
    // so far is shown and spoken again.
    for (;;) {
        clearScreenLines(runtime.console, nameRow);
        {
            const ColourScope red(runtime.console, Colour::Red);
            if (name.empty()) {
                showAndSpeakMessage(runtime, Message::QZAPATIP);
                runtime.writeAndSpeak(getPartTypeText(leaf));
                showAndSpeakMessage(runtime, Message::QZNTEMNO, 1);
                showAndSpeakMessage(runtime, Message::QZINFDST, 1);
            } else {
                showAndSpeakMessage(runtime, Message::QZVOUGRV);
                runtime.writeLineAndSpeak(platform::displayName(name));
                showAndSpeakMessage(runtime, Message::QZEDINOM, 1);
            }
        }
        auto shown = platform::displayName(name);
        const auto key = runtime::editFieldHere(runtime, shown);
        name = nameFromField(text::trim(shown), name);
        // Enter on an empty name counts as giving up, so true always comes with a name.
        if (key == Key::Enter || key == Key::Esc)
            return key == Key::Enter && !name.empty();
    }
}

// A folder inside the name wins over `folder`, which in turn wins over the attachment directory. A
// path that is still relative is taken from the letter's folder.
std::string pathFor(const Reading& reading, std::string_view folder, std::string_view name) {
    if (folder.empty())
        folder = reading.client.settings.attachmentDirectory;
    const auto path = platform::hasFolder(name) ? std::string(name) : platform::joinPath(folder, name);
    return platform::pathFrom(reading.folder, path);
}

/// Among the letters of any configuration, a part under a letter's name would be listed as one, with whatever sender
/// and subject it holds, or even transmitted. There it gets ".txt" behind its name.
std::string awayFromLetters(const Reading& reading, std::string path) {
    const auto& client = reading.client;
    // Tested first: a name that isn't a letter's can stay as it is in whatever folder, and the
    // letter folders needn't be gathered.
    if (!isLetterFileName(platform::fileNameOf(path)))
        return path;
    const auto folder = platform::folderOf(path);
    const auto isThisFolder = [&](std::string_view letterFolder) {
        return !letterFolder.empty() && client.files.isSameFile(folder, letterFolder);
    };
    if (std::ranges::any_of(everyLetterFolder(client.storage, client.settings), isThisFolder))
        path += ".txt";
    return path;
}

/// Given a folder, the user is asked only about a name that is missing or taken. Giving up is said.
///
/// What is said, asked about and written is one name: that of the file on the disk, when one is there, since names
/// match without regard to case. A name that the user didn't give is said before it is asked about.
std::optional<Destination> askDestinationName(const Reading& reading, const TEstrutura& leaf, std::string_view folder) {
    auto& client = reading.client;
    auto name = getPartFileName(leaf);
    // With a folder and a name at hand, the first round skips the editor: "a.pdf" goes straight to
    // the test whether it is taken. The loop's step sets `edits`, so after No to overwriting the
    // second round does open the editor, and the same question can't come back without the user
    // having had a chance to change the name.
    for (bool edits = folder.empty() || name.empty(); !edits || editName(client, leaf, name); edits = true) {
        const auto wanted = pathFor(reading, folder, name);
        const auto path = spelledAsOnDisk(client.files, awayFromLetters(reading, wanted));
        // The names differ when ".txt" was added or when the disk spells the file in another way;
        // then the user hears the real one before a question about it.
        if (platform::fileNameOf(path) != platform::fileNameOf(wanted)) {
            showAndSpeakMessage(client, Message::QZVOUGRV);
            client.runtime.writeLineAndSpeak(platform::displayName(platform::fileNameOf(path)));
        }
        if (!client.files.exists(path))
            return Destination{path, Existing::Keep};
        const auto answer = askToOverwrite(client, platform::fileNameOf(path));
        if (answer == Answer::Yes)
            return Destination{path, Existing::Replace};
        // Cancel ends as giving up in the editor does, with the message below.
        if (answer == Answer::Cancel)
            break;
    }
    showStatusMessage(client, Message::QZDESIST);
    return {};
}

/// A failure is said.
bool writeTo(const Reading& reading, const TEstrutura& leaf, const Destination& destination) {
    auto file = createFile(reading.client.files, destination.path, destination.existing);
    // A file that couldn't be created passes its error on, so both kinds of failure meet the one
    // message below.
    const auto written = file ? writePartToFile(reading.letter, leaf, PartForm::Bytes, *file, platform::Sync::Now)
                              : Result<>(file.error());
    if (written)
        return true;
    showStatusMessage(reading.client, written.error() == Error::BadData ? Message::QZPARDAN : Message::QZERRDSK);
    return false;
}

bool announceAndWrite(const Reading& reading, const TEstrutura& leaf, const Destination& destination) {
    clearScreenLines(reading.client.console, nameRow);
    showAndSpeakMessage(reading.client, Message::QZGRAVPA);
    reading.client.runtime.writeLineAndSpeak(leaf.partNumber);
    return writeTo(reading, leaf, destination);
}

bool askToGoOn(Runtime& runtime) {
    const bool goesOn =
        askYesNoBelow(runtime, 24, [&] { showAndSpeakMessage(runtime, Message::QZCGRAPS); }) == Answer::Yes;
    showStatusMessage(runtime, goesOn ? Message::QZOK : Message::QZDESIST);
    return goesOn;
}

bool isMarked(const TEstrutura* leaf) {
    // A part can be marked and also removed; such a part is not saved.
    return leaf->selected && !leaf->removed;
}

Shown saveMarkedParts(const Reading& reading, std::string_view folder) {
    showStatusMessage(reading.client, Message::QZMOMENT);
    for (const auto* leaf : reading.letter.leafParts()) {
        if (!isMarked(leaf))
            continue;
        // Giving up on one name skips that part, and the user chooses whether the others still
        // follow.
        if (const auto destination = askDestinationName(reading, *leaf, folder)) {
            // A failed write ends the run without asking; the marked parts after it are not tried.
            if (!announceAndWrite(reading, *leaf, *destination))
                return Shown::Failed;
        } else if (!askToGoOn(reading.client)) {
            return Shown::NoFault;
        }
    }
    showStatusMessage(reading.client, Message::QZOK);
    return Shown::NoFault;
}

Shown saveOnePart(const Reading& reading, const TEstrutura& leaf, std::string_view folder) {
    const auto destination = askDestinationName(reading, leaf, folder);
    if (!destination)
        return Shown::NoFault;
    if (!announceAndWrite(reading, leaf, *destination))
        return Shown::Failed;
    showStatusMessage(reading.client, Message::QZOK);
    return Shown::NoFault;
}

} // namespace

Shown savePart(const Reading& reading, const TEstrutura& leaf) {
    // The empty folder makes askDestinationName open the editor at once, even when the part has a
    // name.
    const auto destination = askDestinationName(reading, leaf, {});
    if (!destination)
        return Shown::NoFault;
    showStatusMessage(reading.client, Message::QZMOMENT);
    if (!writeTo(reading, leaf, *destination))
        return Shown::Failed;
    showStatusMessage(reading.client, Message::QZOK);
    return Shown::NoFault;
}

Shown saveSelectedParts(const Reading& reading, const TEstrutura& current) {
    auto& client = reading.client;
    clearScreenLines(client.console, nameRow);
    const auto folder = askDestinationFolder(client, reading.folder);
    if (!folder)
        return Shown::NoFault;
    // With nothing marked, the question is left out and the current part is saved, as after No.
    const auto ofMarked = std::ranges::any_of(reading.letter.leafParts(), isMarked)
                              ? askYesNoBelow(client, 23, [&] { showAndSpeakMessage(client, Message::QZGRASEL); })
                              : Answer::No;
    switch (ofMarked) {
    case Answer::Yes: return saveMarkedParts(reading, *folder);
    case Answer::No: return saveOnePart(reading, current, *folder);
    case Answer::Cancel: break;
    }
    showStatusMessage(client, Message::QZDESIST);
    return Shown::NoFault;
}

} // namespace quelmar::mail
