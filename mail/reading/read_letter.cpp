/*
 * Opens one letter of a list and lets the user see it, going by how many leaf parts it has: a
 * single one is shown at once, several are walked through in the parts browser. The Reading made
 * here carries the letter and the browse's details along either path and gathers the programs left
 * running, which are moved into the result at the end. Changes made while browsing are offered for
 * saving before the return.
 */
#include "mail/reading/read_letter.h"

#include "mail/dialogue/speaking.h"
#include "mail/reading/parts_browser.h"
#include "mail/reading/save_changes.h"
#include "mail/reading/show_part.h"
#include "platform/path.h"
#include "text/strings.h"

#include <tuple>

namespace quelmar::mail {
namespace {

constexpr int linesOfLongLetter = 20000;

/// A real letter may have a stray zero byte, so it is let through if its header tells anything at all.
bool isEmptyOrBinary(const OpenLetter& letter) {
    const auto& fields = *letter.root().letter;
    if (!text::isBlank(text::concat(fields.from, fields.to, fields.subject, fields.date, letter.root().mediaType)))
        return false;
    const auto bytes = letter.lines().bytes(0, letter.lines().size() - 1);
    return text::isBlank(bytes) || text::contains(bytes, '\0');
}

Result<OpenLetter> openForReading(Client& client, std::string_view path) {
    bool isLong = false;
    auto letter = openLetter(client.files, path, [&](const LetterLines& lines) {
        // 20000 lines still pass without a message, 20001 bring it.
        isLong = lines.size() > linesOfLongLetter;
        if (isLong)
            showStatusMessage(client, Message::QZMOMENT);
    });
    // Done before the error test, so the waiting message goes away also when the letter couldn't
    // be opened.
    if (isLong)
        clearStatusLine(client.console);
    if (letter && isEmptyOrBinary(*letter))
        return Error::BadData;
    return letter;
}

} // namespace

LetterSeen readLetter(Client& client, LetterList& letters, std::size_t index, LetterKind kind, bool asText) {
    auto letter = openForReading(client, letters.pathOf(index));
    if (!letter) {
        showStatusMessage(client, messageFor(letter.error()));
        return {};
    }
    Reading reading{client, *std::move(letter), platform::pathFrom(client.files.startDirectory(), letters.folder()),
                    kind, letters.size()};
    const auto& leaves = reading.letter.leafParts();
    if (leaves.size() == 1) {
        // A letter with a boundary has its one part shown in the usual way, even with `asText`.
        const auto shown = showPart(reading, *leaves.front(), asText && reading.letter.root().boundary.empty());
        // Giving up or saving counts as seen, since `NoFault` isn't `Failed`.
        return {shown != Shown::Failed, std::move(reading.leftOpen)};
    }
    const auto browsed = browseParts(reading);
    if (browsed.changes == Changes::ToBeSaved && askSaveChangedLetter(reading))
        std::ignore = letters.reloadLetterHeader(index); // At worst the list goes on telling the old size.
    return {browsed.shown != Shown::Failed, std::move(reading.leftOpen)};
}

} // namespace quelmar::mail
