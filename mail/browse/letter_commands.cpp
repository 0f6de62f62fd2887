#include "mail/browse/letter_commands.h"

#include "mail/browse/progress_beeps.h"
#include "mail/dialogue/questions.h"
#include "mail/store/letter_copies.h"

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

/// None when the user gives up.
Browse::Indexes askWhichToResend(Browse& browse) {
    auto marked = browse.markedLetters();
    const auto question = [&] { showAndSpeakMessage(browse, marked.empty() ? Message::QZREECAR : Message::QZREESEL); };
    const auto answer = askYesNoBelow(browse, 19, question);
    if (answer == Answer::Cancel || (answer == Answer::No && marked.empty()))
        return {};
    if (answer == Answer::No || marked.empty())
        return {browse.current()};
    return marked;
}

} // namespace

void toggleReadMark(Browse& browse) {
    reportReadMark(browse, browse.letters.toggleReadMark(browse.current(), receivedNaming(browse.client)));
}

void toggleAllReadMarks(Browse& browse) {
    reportReadMark(browse, browse.letters.toggleAllReadMarks(receivedNaming(browse.client), progressBeeps(browse)));
}

void resendLetters(Browse& browse) {
    auto& client = browse.client;
    const auto chosen = askWhichToResend(browse);
    if (chosen.empty())
        return showStatusMessage(client, Message::QZDESIST);
    for (const auto index : chosen) {
        const auto copied = copyToOutbox(client.files, client.naming(client.copyNameCounter),
                                         client.settings.sendDirectory, browse.letters.pathOf(index));
        if (!copied)
            return showStatusMessage(client, messageFor(copied.error()));
    }
    showStatusMessage(client, chosen.size() < 2 ? Message::QZCARPRP : Message::QZCARPRS);
}

} // namespace quelmar::mail
