/*
 * Recycles or erases letters: the chosen ones of a list after a question, or the copies that a
 * search finds among the unread. Both ways use one deleter, which removes a file and turns a
 * failure into the message to say. For a list, the files go first and the entries after them, so
 * that an entry leaves only when its file is gone.
 */
#include "mail/browse/delete_letters.h"

#include "mail/browse/progress_beeps.h"
#include "mail/dialogue/questions.h"
#include "mail/store/letter_copies.h"

namespace quelmar::mail {
namespace {

/// Deletes one file after another, and tells what to say of a failure.
class LetterDeleter {
public:
    // The recycle folder is looked up once for each deleter; without a setting it is
    // `recyclerFolder`.
    LetterDeleter(Client& client, Deletion deletion)
        : client_(client), deletion_(deletion),
          recycleFolder_(client.runtime.settingsFile.readOrbeloIni("ORBELO", "DIRLIXEIRA")) {
        if (recycleFolder_.empty())
            recycleFolder_ = recyclerFolder;
    }

    Result<void, Message> remove(std::string_view path) const {
        const auto& files = client_.files;
        const bool recycles = deletion_ == Deletion::Recycle;
        const auto removed =
            recycles ? moveToRecycleBin(files, client_.naming(client_.copyNameCounter), recycleFolder_, path)
                     : files.remove(path);
        if (removed)
            return {};
        // The folder is tested only after a recycling has failed: if it can't be reached, that is
        // said instead of the file's own error.
        return recycles && !files.isDirectoryAccessible(recycleFolder_) ? Message::QZERRODI
                                                                        : messageFor(removed.error());
    }

private:
    Client& client_;
    Deletion deletion_;
    std::string recycleFolder_;
};

// Works from the end of `chosen` and stops at the first failure. If 2, 5 and 7 are chosen and 5
// fails, 7 is gone, 2 is not tried, the anchor is 7, and the failure is said instead of `success`.
void deleteChosenLetters(Browse& browse, const Browse::Indexes& chosen, Deletion deletion, Message success) {
    const LetterDeleter deleter(browse.client, deletion);
    std::vector<bool> deleted(browse.letters.size());
    auto anchor = browse.current();
    Result<void, Message> outcome;
    for (auto index = chosen.rbegin(); index != chosen.rend() && outcome; ++index) {
        outcome = deleter.remove(browse.letters.pathOf(*index));
        if (outcome) {
            deleted[*index] = true;
            anchor = *index;
        }
        browse.client.console.pumpMessages();
    }
    // Runs after a failure too, so that the entries whose files did go leave the list. Until here
    // the list keeps its length, and the indexes in `chosen` and `deleted` stay true.
    browse.removeLetters(deleted, anchor);
    showStatusMessage(browse, outcome ? success : outcome.error());
}

bool confirmDeletion(Browse& browse) {
    Runtime& runtime = browse;
    const auto& subject = browse.currentLetter().subject;
    const auto question = [&] {
        clearScreenLines(runtime.console, 20);
        showAndSpeakMessage(runtime, Message::QZCNFAPA, 1);
        runtime.writeLineAndSpeak(subject);
        showAndSpeakMessage(runtime, Message::QZSIMNAO);
    };
    // Giving up counts as No here: only a Yes deletes.
    return askYesNo(runtime, question, Answer::No) == Answer::Yes;
}

bool confirmDuplicateSearch(Runtime& runtime) {
    showStatusMessage(runtime, Message::QZENAPDU);
    const bool isConfirmed = runtime.readKeyAndStopSpeech() == Key::Enter;
    showStatusMessage(runtime, isConfirmed ? Message::QZAPCADU : Message::QZDESIST);
    return isConfirmed;
}

void reportDuplicates(Runtime& runtime, int removed) {
    if (removed == 0) {
        showAndSpeakMessage(runtime, Message::QZOK);
        runtime.console.write(", ");
        showAndSpeakMessage(runtime, Message::QZNACHEI, 1);
    } else if (removed == 1) {
        showAndSpeakMessage(runtime, Message::QZOKAPA, 1);
    } else {
        showAndSpeakMessage(runtime, Message::QZOKAPAS);
        runtime.console.write(" ");
        runtime.writeLineAndSpeak(std::to_string(removed));
    }
}

} // namespace

void deleteLetters(Browse& browse, Deletion deletion) {
    const auto marked = browse.markedLetters();
    // Without marks nothing is asked here, and No leads on to the question about the current
    // letter. With marks, No leads there too, while giving up ends the command.
    const auto deletesMarked = marked.empty() ? Answer::No : askYesNo(browse, Message::QZAPASEL, Answer::No);
    if (deletesMarked == Answer::Yes)
        deleteChosenLetters(browse, marked, deletion, Message::QZOKAPAS);
    else if (deletesMarked == Answer::No && confirmDeletion(browse))
        deleteChosenLetters(browse, {browse.current()}, deletion, Message::QZOKAPA);
    else
        showStatusMessage(browse, Message::QZDESIST);
}

void deleteDuplicateLetters(Client& client, DuplicateSearch search) {
    constexpr std::size_t lettersPerBeep = 200;
    const bool isManual = search == DuplicateSearch::Manual;
    if (isManual && !confirmDuplicateSearch(client))
        return;

    const LetterDeleter deleter(client, Deletion::Recycle);
    std::optional<Message> failure;
    const auto recycle = [&](const std::string& path) {
        const auto removed = deleter.remove(path);
        if (!removed)
            failure = removed.error();
        return static_cast<bool>(removed);
    };
    const auto report = removeDuplicateLetters({client.files, client.settings.receiveDirectory, LetterKind::Unread},
                                               search, recycle, progressBeeps(client, lettersPerBeep));
    // A count of 0 after a failure would say that there were no copies, so it is left out. With 3
    // recycled and one failure, the count is told first and the failure after it.
    if (isManual && (report.removed > 0 || !failure))
        reportDuplicates(client, report.removed);
    if (failure || report.someWereUnreadable)
        showStatusMessage(client, failure.value_or(Message::QZERRLEI));
}

} // namespace quelmar::mail
