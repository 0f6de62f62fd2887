/*
 * Asks the user for a place to go and turns the answer into a move within the letter list or into
 * the end of the browse. Each dialogue reads its answer first and touches the browse only once
 * that answer is usable, so giving up leaves the position as it was. Ending goes through
 * `Browse::end`, which gets a kind when another browse is to follow and nothing otherwise;
 * `subjectThreadMode` in the client decides which of the two `endBrowse` passes.
 */
#include "mail/browse/navigation.h"

#include "platform/path.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

constexpr int questionRow = 23;

/// Empty when the user gives up.
std::string askPieceOfFileName(Runtime& runtime) {
    // `piece` lives as long as the loop, so a key other than Enter or Esc asks again with the text
    // typed so far still in the field.
    for (std::string piece;;) {
        clearScreenLines(runtime.console, questionRow);
        {
            const ColourScope red(runtime.console, Colour::Red);
            showAndSpeakMessage(runtime, Message::QZINFNUM);
            runtime.console.writeLine(": ");
        }
        const auto key = runtime::editField(runtime, piece);
        if (key == Key::Enter || key == Key::Esc)
            return key == Key::Enter ? piece : "";
    }
}

/// In the name as it is, or as it is spoken.
std::optional<std::size_t> findFileName(const LetterList& letters, std::size_t current, std::string_view piece) {
    // The search doesn't wrap. With 10 letters, index 7 looks at 8 and 9, while index 8 or 9
    // starts again at 0 and can find the current letter itself. An empty list ends here too, as
    // the loop never runs.
    const bool isNearTheEnd = current + 2 >= letters.size();
    for (auto index = isNearTheEnd ? 0 : current + 1; index < letters.size(); ++index) {
        const auto& name = letters[index].letter->fileName;
        if (text::contains(name, piece) || text::contains(platform::displayName(name), piece))
            return index;
    }
    return std::nullopt;
}

} // namespace

void findLetterByFileName(Browse& browse) {
    const auto piece = askPieceOfFileName(browse);
    if (piece.empty())
        return showStatusMessage(browse, Message::QZDESIST);
    auto& speech = browse.client.speech;
    const auto found = findFileName(browse.letters, browse.current(), piece);
    if (!found)
        return speech.playBeep();
    // The move comes before the speech because `currentFileName` is read afterwards, to speak the
    // name just found.
    browse.moveTo(*found);
    showStatusMessage(browse, Message::QZACHEI);
    speech.playBeep();
    speech.speakText(platform::displayName(browse.currentFileName()));
}

void askLetterNumber(Browse& browse) {
    Runtime& runtime = browse;
    const int count = static_cast<int>(browse.letters.size());
    clearScreenLines(runtime.console, questionRow);
    {
        const ColourScope red(runtime.console, Colour::Red);
        showAndSpeakMessage(runtime, Message::QZINFNCA);
        runtime.writeAndSpeak("1 a " + std::to_string(count));
        runtime.console.write(": ");
    }
    // The user counts from 1 and the list from 0, so 3 goes to index 2. An unusable number leaves
    // the position alone, and the beep sounds either way.
    if (const auto number = runtime::readIntSpoken(runtime); number && *number >= 1 && *number <= count)
        browse.moveTo(*number - 1);
    runtime.speech.playBeep();
}

void switchBrowseKind(Browse& browse) {
    for (;;) {
        showStatusMessage(browse, Message::QZQUAFOL);
        const auto key = browse.client.runtime.readKeyAndStopSpeech().upperCased();
        if (key == Key::Enter || key == Key::Esc)
            return showStatusMessage(browse, Message::QZDESIST);
        if (const auto kind = browseKindOf(key))
            return browse.end(kind);
    }
}

void enterThreadMode(Browse& browse) {
    // The flag must be set before the call, since `endBrowse` reads it to choose the same kind
    // again.
    browse.client.subjectThreadMode = true;
    endBrowse(browse);
}

void endBrowse(Browse& browse) {
    if (browse.client.subjectThreadMode)
        return browse.end(browse.kind);
    if (!browse.letters.empty())
        showStatusMessage(browse, Message::QZFOLFIM);
    browse.end(std::nullopt);
}

} // namespace quelmar::mail
