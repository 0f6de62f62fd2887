#include "mail/browse/browse_loop.h"

#include "mail/browse/browse_commands.h"
#include "mail/browse/navigation.h"
#include "mail/browse/search_dialogue.h"
#include "mail/browse/sort_dialogue.h"
#include "mail/dialogue/headings.h"

namespace quelmar::mail {
namespace {

void announceKind(Runtime& runtime, LetterKind kind) {
    switch (kind) {
    case LetterKind::Received: return showStatusMessage(runtime, Message::QZRECEBI);
    case LetterKind::Read: return showStatusMessage(runtime, Message::QZLIDAS);
    case LetterKind::Transmitted: return showStatusMessage(runtime, Message::QZTRANSM);
    case LetterKind::Unread:
    case LetterKind::Prepared: break;
    }
}

void arrangeLetters(Browse& browse) {
    if (browse.client.subjectThreadMode)
        keepOldestSubject(browse);
    else
        sortLetters(browse, browse.client.settings.sortBySendDate ? SortKey::Date : SortKey::FileDate);
}

void endEmptiedBrowse(Browse& browse) {
    if (!browse.client.subjectThreadMode && browse.kind.letters != LetterKind::Prepared)
        showStatusMessage(browse, Message::QZSEMCAR);
    endBrowse(browse);
}

/// Returns the browse that is to follow.
std::optional<BrowseKind> runBrowse(Client& client, BrowseKind kind) {
    if (!client.subjectThreadMode)
        announceKind(client, kind.letters);
    Browse browse(client, kind);
    if (browse.letters.empty()) {
        showStatusMessage(client, Message::QZSEMCAR);
        client.subjectThreadMode = false;
        return std::nullopt;
    }
    arrangeLetters(browse);
    browse.restart();

    for (bool speakOnEntry = true; !browse.hasEnded();) {
        speakOnEntry = runBrowseCommand(browse, browse.readCommandKey(speakOnEntry));
        if (browse.hasEnded())
            break;
        if (browse.letters.empty())
            endEmptiedBrowse(browse);
        else // What the command wrote stays in view for as long as it is heard.
            client.speech.waitWhileSpeaking();
    }
    return browse.nextKind();
}

} // namespace

void browseLetters(Client& client, BrowseKind kind) {
    for (std::optional next = kind; next;)
        next = runBrowse(client, *next);
}

void browseThreads(Client& client, BrowseKind kind) {
    client.subjectThreadMode = true;
    browseLetters(client, kind);
}

void chooseSentOrPreparedBrowse(Client& client) {
    for (;;) {
        showProgramTitle(client.console);
        showStatusMessage(client, Message::QZQUEVER);
        const auto key = client.runtime.readKeyAndStopSpeech().upperCased();
        if (key == Key::Esc)
            return showStatusMessage(client, Message::QZDESIST);
        if (const auto kind = browseKindOf(key); kind && !isReceivedKind(kind->letters))
            return browseLetters(client, *kind);
    }
}

} // namespace quelmar::mail
