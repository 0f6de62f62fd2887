/*
 * Asks whether and in which form a changed letter is to be saved, then under which name, and
 * writes it. Each answer gates the next: without a form no name is asked for, and without a
 * destination nothing is written and giving up is said. The destination carries both the path and
 * the user's consent to replace a file there, so the writing step has nothing left to ask.
 */
#include "mail/reading/save_changes.h"

#include "mail/dialogue/overwriting.h"
#include "mail/reading/edited_letter.h"
#include "platform/path.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

// An answer other than Yes to the first question, or Esc at the second, gives no form. Enter
// stands for 'S'.
std::optional<SavedForm> askForm(Runtime& runtime) {
    if (askYesNoBelow(runtime, 20, [&] { showAndSpeakMessage(runtime, Message::QZGRAALT); }) != Answer::Yes)
        return {};
    const auto key = askForKeyBelow(runtime, 22, {'S', 'O', Key::Enter, Key::Esc},
                                    [&] { showAndSpeakMessage(runtime, Message::QZGRAVSO); });
    if (key == Key::Esc)
        return {};
    return key == 'O' ? SavedForm::Original : SavedForm::Simplified;
}

/// False when the user gives up.
bool editLetterName(Runtime& runtime, std::string& name) {
    clearScreenLines(runtime.console, 24);
    showAndSpeakMessage(runtime, Colour::Red, Message::QZEDENSO, 1);
    auto shown = platform::displayName(name);
    runtime.speech.speakText(shown);
    const bool isGivenUp = runtime::editField(runtime, shown) == Key::Esc;
    name = nameFromField(text::trim(shown), name);
    // A name without a dot is taken as giving up, even after Enter.
    return !isGivenUp && text::contains(name, '.');
}

std::optional<Destination> askLetterDestination(const Reading& reading) {
    auto& client = reading.client;
    const auto& ownName = reading.fields().fileName;
    // `name` lives through the rounds: after No to overwriting, the user edits the name typed
    // last, not the letter's own.
    for (auto name = ownName; editLetterName(client, name);) {
        const auto path = platform::pathFrom(reading.folder, text::trim(name));
        if (!client.files.exists(path))
            return Destination{path, Existing::Keep};
        // Saving over the letter itself needs no second question. The comparison heeds case, so
        // its own name typed in another case is asked about like that of another file.
        const auto answer = text::trim(name) == text::trim(ownName)
                                ? Answer::Yes
                                : askToOverwrite(client, platform::fileNameOf(spelledAsOnDisk(client.files, path)));
        if (answer == Answer::Yes)
            return Destination{path, Existing::Replace};
        if (answer == Answer::Cancel)
            break;
    }
    return {};
}

Result<> saveLetterFile(const Reading& reading, SavedForm form, const Destination& destination) {
    const auto& files = reading.client.files;
    const auto& letter = reading.fields();
    const bool isOwnFile = files.isSameFile(destination.path, platform::joinPath(reading.folder, letter.fileName));
    auto file = createFile(files, destination.path, destination.existing);
    if (!file)
        return file.error();
    writeEditedLetter(reading.letter, form, !isReceivedKind(reading.kind), *file);
    if (isOwnFile) // The list is in order of arrival, which the letter's date tells.
        file->setModified(letter.fileDate);
    return file->commit();
}

} // namespace

bool askSaveChangedLetter(const Reading& reading) {
    const auto form = askForm(reading.client);
    const auto destination = form ? askLetterDestination(reading) : std::nullopt;
    if (!destination) {
        showStatusMessage(reading.client, Message::QZDESIST);
        return false;
    }
    const auto saved = saveLetterFile(reading, *form, *destination);
    showStatusMessage(reading.client, saved ? Message::QZARQGRA : Message::QZERRDSK);
    return static_cast<bool>(saved);
}

} // namespace quelmar::mail
