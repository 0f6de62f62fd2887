/*
 * Copies or moves letters to another folder, one at a time, and settles what happens when the
 * folder has the letter already. The public functions choose the folder and the letters, and hand
 * both to a copier made for that one job. It notes which letters really left, and takes them out
 * of the browse in one step at the end. Between letters it looks for a waiting key, by which the
 * user can silence it or stop it.
 */
#include "mail/browse/copy_letters.h"

#include "mail/browse/browse_loop.h"
#include "mail/browse/letter_facts.h"
#include "mail/browse/navigation.h"
#include "mail/dialogue/destination_folder.h"
#include "mail/store/letter_copies.h"
#include "platform/path.h"

namespace quelmar::mail {
namespace {

using platform::joinPath;

enum class Transfer { Copy, Move };

/// What to do when the folder has a letter of the same name, read or not.
enum class OnConflict { Ask, Overwrite, Rename, Skip, Stop };

// The settings of one run, which the user can change while it goes on: an answer meant for all
// later conflicts replaces onConflict, and the space bar flips isQuiet.
struct CopyJob {
    std::string folder;
    Transfer transfer;
    OnConflict onConflict = OnConflict::Ask;
    bool isQuiet = false;
};

// Good for a single run: its flags are sized and numbered by the list as it is when the copier is
// made.
class LetterCopier {
public:
    LetterCopier(Browse& browse, CopyJob job)
        : browse_(browse), client_(browse.client), job_(std::move(job)), moved_(browse.letters.size()) {}

    void run(const Browse::Indexes& chosen) {
        for (const auto index : chosen)
            if (!copyLetterToFolder(index) || !followWaitingKey())
                break;
        // The letters leave only now, because the chosen indexes count places in the unchanged
        // list. This is reached after a failure or a stop as well, so the letters moved until then
        // still leave. After a copy no flag is set, and the list stays as it was.
        browse_.removeLetters(moved_, browse_.current());
        // A key that was typed to interrupt the run must not be taken for the next browse command.
        if (client_.console.isKeyWaiting())
            client_.console.readKey();
    }

private:
    /// Whether to go on with the next letter.
    bool copyLetterToFolder(std::size_t index) {
        const auto& files = client_.files;
        const auto& name = browse_.letters[index].letter->fileName;
        // A Result, because making a new name below can fail; the error then takes the same way as
        // that of a failed copy.
        Result<std::string> destination = joinPath(job_.folder, name);
        // Source and destination are one file when the letter's own folder was chosen. The letter
        // is passed over and the run goes on.
        if (files.isSameFile(browse_.letters.pathOf(index), *destination)) {
            showStatusMessage(client_, Message::QZATAINV);
            return true;
        }

        auto existing = Existing::Keep;
        const auto clash = findClash(name);
        if (clash) {
            // The user is asked only as long as no answer for all conflicts has been given.
            const auto choice = job_.onConflict == OnConflict::Ask ? askOnConflict(*clash) : job_.onConflict;
            if (choice == OnConflict::Overwrite)
                existing = Existing::Replace;
            else if (choice == OnConflict::Rename)
                destination = makeNameForCopy(files, client_.naming(client_.copyNameCounter), job_.folder, name);
            else if (choice == OnConflict::Skip)
                return true;
            else
                return giveUp();
        }

        auto original = destination ? transfer(index, *destination, existing) : destination.error();
        // The letter under its other read mark is the same letter: the copy takes its place.
        if (original && existing == Existing::Replace && !files.isSameFile(*clash, *destination))
            if (const auto removed = files.remove(*clash); !removed)
                original = removed.error();
        // An error ends the whole run instead of being met again with each remaining letter.
        if (!original) {
            reportFailedCopy(client_, original.error());
            return false;
        }
        // A folder that keeps one letter keeps them all: said once, and the move ends with the letter still there.
        if (job_.transfer == Transfer::Move && *original == Original::Kept) {
            showAndSpeakMessage(client_, Message::QZNAOAPO, 1);
            return false;
        }
        if (!job_.isQuiet)
            announce(name, platform::fileNameOf(*destination));
        // Set only if the original is gone, so a copied letter stays in the list.
        moved_[index] = *original == Original::Erased;
        return true;
    }

    bool giveUp() {
        showAndSpeakMessage(client_, Message::QZDESIST, 1);
        return false;
    }

    /// The file in the folder that holds this letter already, under its name or its read-mark twin's.
    std::optional<std::string> findClash(std::string_view name) const {
        for (const auto& candidate : {std::string(name), getReadMarkTwin(name)})
            if (const auto path = joinPath(job_.folder, candidate); client_.files.exists(path))
                return path;
        return std::nullopt;
    }

    /// Names the file that is there, as the disk spells it.
    OnConflict askOnConflict(std::string_view path) {
        const auto shown =
            platform::displayName(platform::fromNativeName(platform::fileNameOf(client_.files.nativePath(path))));
        showAndSpeakMessage(client_, Message::QZJAEXI1);
        client_.console.write(" ", shown, " ");
        client_.speech.speakText(shown);
        showAndSpeakMessage(client_, Message::QZJAEXI2, 1);
        showAndSpeakMessage(client_, Message::QZADICIO);
        const auto key = client_.runtime.readKeyPair().upperCased();
        client_.console.writeLine();
        // S, Y and Enter overwrite this one file. T overwrites and A renames from here on: the
        // assignment stores the answer for later letters and also returns it for this one. Esc
        // stops the run, and any other key skips the letter.
        switch (key.code()) {
        case 'S':
        case 'Y':
        case Key::Enter: return OnConflict::Overwrite;
        case 'T': return job_.onConflict = OnConflict::Overwrite;
        case 'A': return job_.onConflict = OnConflict::Rename;
        case Key::Esc: return OnConflict::Stop;
        default: return OnConflict::Skip;
        }
    }

    // Both ways report what became of the original. A copy always leaves it, while a move may do
    // either, which the caller has to check.
    Result<Original> transfer(std::size_t index, std::string_view destination, Existing existing) const {
        const auto source = browse_.letters.pathOf(index);
        if (job_.transfer == Transfer::Move)
            return moveFileKeepingDate(client_.files, source, destination, existing);
        if (const auto copied = copyFileKeepingDate(client_.files, source, destination, existing); !copied)
            return copied.error();
        return Original::Kept;
    }

    void announce(std::string_view name, std::string_view newName) {
        client_.runtime.writeAndSpeak(platform::displayName(name));
        client_.console.write(" ");
        showAndSpeakMessage(client_, job_.transfer == Transfer::Move ? Message::QZFOIMOV : Message::QZFOICOP, 1);
        // The names differ only when the letter was renamed to avoid a conflict.
        if (newName != name) {
            showAndSpeakMessage(client_, Message::QZCOMONO);
            client_.runtime.writeLineAndSpeak(platform::displayName(newName));
        }
    }

    /// Whether to go on.
    bool followWaitingKey() {
        // Never waits: without a typed key the run goes straight on. Space turns the announcements
        // off or on again, Esc stops after the letter just done, and other keys are swallowed.
        const auto key = client_.console.isKeyWaiting() ? client_.console.readKey() : Key();
        if (key == ' ')
            job_.isQuiet = !job_.isQuiet;
        if (key == Key::Esc)
            showAndSpeakMessage(client_, Message::QZDESIST, 1);
        return key != Key::Esc;
    }

    Browse& browse_;
    Client& client_;
    CopyJob job_;
    // By place in the list, whether the letter has left the folder.
    std::vector<bool> moved_;
};

/// None when the user gives up.
Browse::Indexes askWhichToCopy(Browse& browse) {
    Runtime& runtime = browse;
    // The question is asked only if letters are marked. S takes those, Esc none, and any other
    // answer the current letter alone.
    if (auto marked = browse.markedLetters(); !marked.empty()) {
        showAndSpeakMessage(runtime, Message::QZCOPSEL);
        const auto key = runtime.readKeyPair().upperCased();
        runtime.console.writeLine();
        if (key == 'S')
            return marked;
        if (key == Key::Esc) {
            showAndSpeakMessage(runtime, Message::QZDESIST, 2);
            return {};
        }
    }
    // The braces make a list of one index; they don't give the vector's size.
    return {browse.current()};
}

void transferChosenLetters(Browse& browse, Transfer transfer) {
    // The folder is asked for first; without one, the user isn't asked about the letters.
    if (const auto folder = askDestinationFolder(browse, browse.letters.folder()))
        LetterCopier(browse, {*folder, transfer}).run(askWhichToCopy(browse));
}

void moveAllLettersQuietly(Browse& browse, std::string_view folder) {
    const auto& files = browse.client.files;
    browse.client.console.writeLine();
    if (!files.isDirectoryAccessible(folder))
        return showAndSpeakMessage(browse, Message::QZERRODI, 1);
    // Otherwise each letter would be its own destination and be reported one by one; here it is
    // said once.
    if (files.isSameFile(folder, browse.letters.folder()))
        return showAndSpeakMessage(browse, Message::QZNAOPOD, 1);
    // Renaming on a conflict means that no question interrupts the run and that letters already in
    // the folder are kept.
    LetterCopier(browse, {std::string(folder), Transfer::Move, OnConflict::Rename, true}).run(browse.allLetters());
}

} // namespace

void copyLetters(Browse& browse) {
    transferChosenLetters(browse, Transfer::Copy);
}

void moveLetters(Browse& browse) {
    transferChosenLetters(browse, Transfer::Move);
}

void copyAllLetters(Browse& browse) {
    if (const auto folder = askDestinationFolder(browse, browse.letters.folder()))
        LetterCopier(browse, {*folder, Transfer::Copy}).run(browse.allLetters());
}

// S moves all letters to the folder, Esc ends the browse, and any other key leaves the letters
// where they are.
void offerToRemoveAllLetters(Browse& browse, std::string_view folder) {
    Runtime& runtime = browse;
    showAndSpeakMessage(runtime, Message::QZAJFL14, 1);
    showAndSpeakMessage(runtime, Message::QZSIMNAO);
    const auto key = runtime.readKeyPair().upperCased();
    if (key == Key::Esc)
        return endBrowse(browse);
    runtime.console.writeLine();
    if (key == 'S')
        moveAllLettersQuietly(browse, folder);
    // Letters remain after a refusal, but also when the move was stopped or failed partway.
    if (!browse.letters.empty())
        return speakLetterNumber(browse);
    // Ending the browse here makes runBrowse leave its loop before it looks for an emptied list,
    // so the letters left are reported once.
    sayLettersLeft(browse);
    browse.end(std::nullopt);
}

// A more exact cause is told first, followed by the general message. When the cause is that
// message itself, it is said only once.
void reportFailedCopy(Runtime& runtime, Error error) {
    if (const auto cause = messageFor(error); cause != Message::QZERRDSK)
        showStatusMessage(runtime, cause);
    showStatusMessage(runtime, Message::QZERRDSK);
}

} // namespace quelmar::mail
