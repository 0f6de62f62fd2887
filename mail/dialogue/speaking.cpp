/*
 * Shows messages and speaks them, at the cursor or on the status line. The text is written first
 * and spoken after, so it can be read while it is heard. Status messages borrow the last row: it
 * is cleared, written in red, and the cursor goes back to its own row.
 */
#include "mail/dialogue/speaking.h"

#include "mail/store/file_facts.h"

namespace quelmar::mail {

using runtime::screenColumns;
using runtime::screenRows;

void speakMessage(Runtime& runtime, Message message) {
    runtime.speech.speakPromptOr(getMessageKey(message), getMessageText(message));
}

void showAndSpeakMessage(Runtime& runtime, Message message, int lineBreaks) {
    if (lineBreaks >= 0)
        runtime.console.write(getMessageText(message), std::string(lineBreaks, '\n'));
    speakMessage(runtime, message);
}

void showAndSpeakMessage(Runtime& runtime, Colour background, Message message, int lineBreaks) {
    if (lineBreaks < 0)
        return speakMessage(runtime, message);
    {
        // The scope closes before the line breaks, so the colour doesn't reach the rows below.
        const ColourScope colour(runtime.console, background);
        runtime.console.write(getMessageText(message));
    }
    runtime.console.write(std::string(lineBreaks, '\n'));
    speakMessage(runtime, message);
}

void showStatusMessage(Runtime& runtime, Message message) {
    auto& console = runtime.console;
    clearStatusLine(console);
    // Taken after the clearing, which may scroll the screen and moves the cursor to the start of
    // its row.
    const auto cursor = console.cursor();
    // 20 characters start at column 80 - 20 = 60 and end at 79. The last cell stays free, as
    // filling it would carry the cursor past the screen's end.
    console.moveCursorTo(screenColumns - static_cast<int>(getMessageText(message).size()), screenRows);
    showAndSpeakMessage(runtime, Colour::Red, message);
    console.moveCursorTo(cursor);
}

void clearStatusLine(runtime::Console& console) {
    console.setBackgroundColor(Colour::Black);
    // On the last row, the cursor's own line is moved up to save it from the clearing. Its end is
    // blanked first, or an old status message would move up with it.
    if (console.getCursorRow() == screenRows) {
        console.clearToLineEnd();
        console.writeLine();
    }
    const int row = console.getCursorRow();
    clearScreenLines(console, screenRows);
    console.moveCursorTo(1, row);
}

void showAndSpeakSize(Runtime& runtime, std::uint64_t bytes) {
    runtime.writeAndSpeak(formatSize(bytes));
}

void clearScreenLines(runtime::Console& console, int first, int last) {
    for (int row = first; row <= last; ++row) {
        console.moveCursorTo(1, row);
        console.clearToLineEnd();
    }
    console.moveCursorTo(1, first);
}

Message messageFor(Error error) {
    switch (error) {
    case Error::NotFound: return Message::QZCARSUM;
    case Error::ReadFailed:
    case Error::BadData: return Message::QZERRLEI;
    case Error::DiskFull: return Message::QZFALESP;
    case Error::Cancelled: return Message::QZDESIST;
    // Both share the general disk message after the switch.
    case Error::AlreadyExists:
    case Error::WriteFailed: break;
    }
    return Message::QZERRDSK;
}

} // namespace quelmar::mail
