/*
 * Runs one browse after another: each is filled, sorted or narrowed to a thread, and then reads
 * and runs commands until one of them ends it. The ended browse names the kind that follows, or
 * none, which stops the chain. In thread mode the letters last shown are remembered from one
 * browse to the next, so that a round in which nothing changed is the last.
 */
#include "mail/browse/browse_loop.h"

#include "mail/browse/browse_commands.h"
#include "mail/browse/navigation.h"
#include "mail/browse/search_dialogue.h"
#include "mail/browse/sort_dialogue.h"
#include "mail/dialogue/headings.h"
#include "mail/main_menu/letter_totals.h"

namespace quelmar::mail {
namespace {

// Unread and prepared letters are listed without an announcement. They are named here instead of
// falling under a default, so that a compiler can warn of a new kind that has no case.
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

// Ends the browse by the same function as Esc, so thread mode goes on from here as it does after
// that key.
void endEmptiedBrowse(Browse& browse) {
    if (!browse.client.subjectThreadMode && browse.kind.letters != LetterKind::Prepared)
        sayLettersLeft(browse);
    endBrowse(browse);
}

/// The letters that a browse in thread mode began with.
struct Thread {
    BrowseKind kind;
    std::vector<std::string> fileNames;

    // The order of the names counts too. A letter whose read mark changed has another file name,
    // so its thread is no longer equal.
    friend bool operator==(const Thread&, const Thread&) = default;
};

Thread threadOf(const Browse& browse) {
    Thread thread{browse.kind, {}};
    for (const auto& entry : browse.letters)
        thread.fileNames.push_back(entry.letter->fileName);
    return thread;
}

/// Returns the browse that is to follow. In thread mode, a browse that would show the thread that `shown` was again
/// (nothing was read, moved or deleted) ends thread mode, so that Esc always leaves.
std::optional<BrowseKind> runBrowse(Client& client, BrowseKind kind, std::optional<Thread>& shown) {
    if (!client.subjectThreadMode)
        announceKind(client, kind.letters);
    Browse browse(client, kind);
    // Checked before anything is sorted or shown, as the steps below need a first letter.
    if (browse.letters.empty()) {
        showStatusMessage(client, Message::QZSEMCAR);
        client.subjectThreadMode = false;
        return std::nullopt;
    }
    // Must come before threadOf, which takes the names that remain, in their final order.
    arrangeLetters(browse);
    if (!client.subjectThreadMode) {
        // An empty shown is unequal to any thread, so the first one is always listed. If a and b
        // were shown and b was then deleted, {a} differs from {a, b} and is listed; {a, b} again
        // would end thread mode.
        shown.reset();
    } else if (auto thread = threadOf(browse); thread != shown) {
        shown = std::move(thread);
    } else {
        client.subjectThreadMode = false;
        showStatusMessage(client, Message::QZFOLFIM);
        return std::nullopt;
    }
    browse.restart();

    for (bool speakOnEntry = true; !browse.hasEnded();) {
        speakOnEntry = runBrowseCommand(browse, browse.readCommandKey(speakOnEntry));
        // An ended browse is left at once, without waiting for speech or reporting an emptied
        // list.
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

void sayLettersLeft(Browse& browse) {
    if (browse.client.countLetters(browse.kind.letters) == 0)
        return showStatusMessage(browse, Message::QZSEMCAR);
    speakLetterTotal(browse.client, browse.kind.letters);
    browse.client.console.writeLine();
}

void browseLetters(Client& client, BrowseKind kind) {
    std::optional<Thread> shown;
    // The next browse starts only after the previous one is gone, so a long chain doesn't nest.
    // The remembered thread outlives them all.
    for (std::optional next = kind; next;)
        next = runBrowse(client, *next, shown);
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
        // Any other key, that of a received kind included, has the question asked again. P or T
        // with Ctrl is accepted too, and keeps to the configuration in force.
        if (const auto kind = browseKindOf(key); kind && !isReceivedKind(kind->letters))
            return browseLetters(client, *kind);
    }
}

} // namespace quelmar::mail
