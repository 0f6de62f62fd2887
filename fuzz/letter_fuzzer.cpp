// Any bytes make a letter whose nodes lie inside their parents, whose texts are fit to speak and to write in a reply,
// whose leaves have a type or a name, and whose parts decode.

#include "fuzz/require.h"
#include "mail/compose/address_list.h"
#include "mail/mime/header_date.h"
#include "mail/mime/open_letter.h"
#include "platform/path.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>

namespace quelmar::mail {
namespace {

using test::require;

void checkFields(const TCarta& letter) {
    for (const auto& value : {letter.from, letter.to, letter.cc, letter.bcc, letter.replyTo, letter.subject,
                              formatHeaderDate(letter.date, DateForm::Long), makeDateSortKey(letter.date)})
        require(std::ranges::none_of(value, text::isControl));
    for (const auto* addresses : {&letter.from, &letter.to, &letter.replyTo})
        require(std::ranges::none_of(showAddresses(*addresses), text::isControl));
}

// `first` and `last` are line numbers, both included. An empty body starts one line past the end:
// with `lastLine` 4, `bodyFirstLine` may be 5 but not 6.
void checkNode(const TEstrutura& node, int first, int last) {
    require(first <= node.headerFirstLine && node.headerFirstLine <= node.bodyFirstLine);
    require(node.bodyFirstLine <= node.lastLine + 1 && node.lastLine <= last);
    // A node is either a part, which may hold an embedded letter, or a letter with parts of its
    // own. Both ways lead back here with narrower bounds.
    if (node.part) {
        if (node.part->embedded)
            checkNode(*node.part->embedded, node.headerFirstLine, node.lastLine);
        return;
    }
    checkFields(*node.letter);
    int next = node.bodyFirstLine;
    for (const auto& part : node.letter->parts) {
        require(part->parent == &node);
        checkNode(*part, next, node.lastLine);
        next = part->lastLine + 2;
    }
}

void checkLetter(std::string bytes) {
    const OpenLetter letter{LetterLines(std::move(bytes))};
    checkNode(letter.root(), 0, letter.lines().size() - 1);
    // Holds for empty input too, so callers can count on at least one leaf.
    require(!letter.leafParts().empty());
    for (const auto* name : {"From", "Reply-To", "To", "Subject"}) {
        const auto words = letter.fieldInUtf8(name); // what a reply writes
        require(text::isValidUtf8(words) && std::ranges::none_of(words, text::isControl));
    }
    for (const auto* leaf : letter.leafParts()) {
        const auto name = getPartFileName(*leaf);
        require(!text::isBlank(getPartTypeText(*leaf)) || !name.empty());
        require(!leaf->letter || leaf->letter->fileSize <= letter.lines().bytes(0, letter.lines().size() - 1).size());
        // The name must be a bare file name, so that joining it to a folder cannot lead out of
        // that folder.
        require(!platform::hasFolder(name) && name != ".." && std::ranges::none_of(name, text::isControl));
        // A part that fails to decode counts as empty text and passes; only text that is given
        // back must be valid.
        require(text::isValidUtf8(letter.decodePartText(*leaf).valueOr({})));
    }
}

} // namespace
} // namespace quelmar::mail

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quelmar::mail::checkLetter(std::string(data, data + size));
    return 0;
}
