/*
 * Copies the file of the current letter to a name that the user gives, proposing the last one
 * used. The name passes through a chain of checks, each of which ends the command with a message,
 * and only then is the file copied. An existing target is replaced only after `confirmOverwrite`
 * has said yes.
 */
#include "mail/browse/replicate_letter.h"

#include "mail/browse/copy_letters.h"
#include "mail/browse/target_file.h"
#include "mail/dialogue/questions.h"
#include "mail/store/file_facts.h"
#include "mail/store/letter_copies.h"
#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

void speakFileInfo(Runtime& runtime, std::string_view folder, std::string_view name) {
    runtime.writeAndSpeak(platform::displayName(name));
    // When the file's facts can't be had, the name stands alone and the line is still ended.
    if (const auto file = runtime.files.info(platform::pathFrom(folder, name))) {
        const auto date = file->modified;
        runtime.console.write(" ");
        showAndSpeakSize(runtime, file->size);
        runtime.writeAndSpeak(
            text::concat(" ", getWeekdayName(date), " ", formatFileDate(date), " ", formatFileTime(date)));
    }
    runtime.console.writeLine();
}

/// F1 tells of both files.
bool confirmOverwrite(Browse& browse, std::string_view name) {
    // Only F1 comes round again, after showing the existing file and then the current letter; any
    // other key is the answer, and one that isn't a yes or "T" refuses.
    for (Runtime& runtime = browse;;) {
        showAndSpeakMessage(runtime, Message::QZJAEXI1);
        runtime.console.write(" ");
        runtime.writeLineAndSpeak(name);
        showAndSpeakMessage(runtime, Message::QZJAEXI2);
        const auto key = runtime.readKeyPair().upperCased();
        runtime.console.writeLine();
        if (key != Key::F1)
            return isYes(key) || key == 'T';

        const ColourScope colours(runtime.console);
        runtime.console.setTextColor(Colour::Yellow);
        speakFileInfo(runtime, browse.letters.folder(), name);
        speakFileInfo(runtime, browse.letters.folder(), browse.currentFileName());
    }
}

} // namespace

void replicateCurrentLetter(Browse& browse) {
    Runtime& runtime = browse;
    auto name = lastTargetFile(runtime.settingsFile);
    const auto key = askForText(runtime, Message::QZNOMREP, name);
    // Written before the checks, so a name that is then given up or refused is still the one
    // proposed next time.
    rememberTargetFile(runtime.settingsFile, name);
    if (name.empty() || key == Key::Esc || key.isUpOrDown())
        return showStatusMessage(runtime, Message::QZDESIST);

    const auto target = platform::pathFrom(browse.letters.folder(), name);
    // `name.back()` needs the test for an empty name above. A name that ends in a separator gives
    // no file name to copy to, and a target that is the letter's own file would have the letter
    // replace itself.
    if (platform::isPathSeparator(name.back()) || runtime.files.isSameFile(browse.currentPath(), target))
        return showStatusMessage(runtime, Message::QZATAINV);
    const auto existing = runtime.files.exists(target) ? Existing::Replace : Existing::Keep;
    if (existing == Existing::Replace && !confirmOverwrite(browse, name))
        return showStatusMessage(runtime, Message::QZDESIST);

    if (const auto copied = copyFileKeepingDate(runtime.files, browse.currentPath(), target, existing); !copied)
        return reportFailedCopy(runtime, copied.error());
    runtime.writeAndSpeak(name);
    runtime.console.write(" ");
    showAndSpeakMessage(runtime, Message::QZFOIREP, 1);
}

} // namespace quelmar::mail
