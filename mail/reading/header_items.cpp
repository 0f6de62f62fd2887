/*
 * Shows the header of a letter or of a part as a list of labels and values, each of which can be
 * copied or opened in a line editor. `browseItems` runs both lists, and gets its items from a
 * function that it calls again on each round, so an edited value shows at once. An edit reaches
 * the node only through an item's `editedInto`, which points straight into it.
 */
#include "mail/reading/header_items.h"

#include "mail/compose/address_list.h"
#include "mail/dialogue/headings.h"
#include "mail/dialogue/overwriting.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_date.h"
#include "mail/store/file_facts.h"
#include "platform/path.h"
#include "runtime/widgets/line_editor.h"
#include "runtime/widgets/pick_list.h"
#include "text/strings.h"

#include <vector>

namespace quelmar::mail {
namespace {

// The length of the longest label, "Content transfer encoding", so that no label is cut and the
// colons stand in one column.
constexpr std::size_t labelWidth = 25;

// The label is only a view, so its text must outlive the item, and so must the string that
// `editedInto` points to.
struct HeaderItem {
    std::string_view label;
    std::string value;
    std::string* editedInto = nullptr; ///< without it, what is typed is dropped
};

/// A message inside another has no file of its own: its date is that of its header.
std::string dateOf(const TCarta& letter) {
    if (letter.fileName.empty())
        return std::string(orUndefined(text::trim(formatHeaderDate(letter.date, DateForm::Short))));
    return text::concat(formatFileDate(letter.fileDate), " ", formatFileTime(letter.fileDate));
}

// No item here has an `editedInto`, so the letter stays as it is, whatever is typed. The node must
// hold a letter.
std::vector<HeaderItem> itemsOfLetter(const TEstrutura& node) {
    const auto& letter = *node.letter;
    return {
        {"Subject", letter.subject},
        {"From", showAddresses(letter.from)},
        {"To", showAddresses(letter.to)},
        {"Cc", showAddresses(decodeHeaderText(letter.cc))}, // It stays as written for replies and copies.
        {"BCc", letter.bcc},
        {"Date", formatHeaderDate(letter.date, DateForm::Long)},
        {"Content type", node.mediaType},
        {"Type", node.typeParameter},
        {"File name", platform::displayName(letter.nameParameter)},
        {"Charset", node.charset},
        {"Content transfer encoding", node.transferEncoding},
        {"Content Disposition", node.contentDisposition},
        {"Mime version", letter.mimeVersion},
        {"Delivered to", letter.deliveredTo},
        {"Reply to", showAddresses(letter.replyTo)},
        {"Arquivo Carta", platform::displayName(letter.fileName)},
        {"Tamanho", std::to_string(letter.fileSize)},
        {"Data do arquivo", dateOf(letter)},
        {"Message-ID", letter.messageId},
        {"Boundary", node.boundary},
    };
}

// The node must hold a part. It isn't const because the file name can be changed through its item.
std::vector<HeaderItem> itemsOfPart(TEstrutura& node) {
    auto& part = *node.part;
    // Lines are counted from 0 in the node and shown from 1, so index 11 appears as "12".
    const auto lineNumber = [](int index) { return std::to_string(index + 1); };
    return {
        {"Número Parte"_l1, node.partNumber},
        {"Filename", std::string(orUndefined(platform::displayName(part.fileName))), &part.fileName},
        {"Content type", node.mediaType},
        {"Linha inicial cabeçalho"_l1, lineNumber(node.headerFirstLine)},
        {"Linha inicial", lineNumber(node.bodyFirstLine)},
        {"Linha final", lineNumber(node.lastLine)},
        {"Type", node.typeParameter},
        {"Content transfer encoding", node.transferEncoding},
        {"Charset", node.charset},
        {"Content-description", part.description},
        {"Content-disposition", node.contentDisposition},
        {"Content-Id", part.contentId},
        {"Boundary", node.boundary},
    };
}

/// Returns the key that closed the editor.
Key editValue(Runtime& runtime, const HeaderItem& item) {
    speakMessage(runtime, Message::QZEDITIT); // The field opens on the last row, where nothing else tells of it.
    runtime.speech.speakText(item.label);
    // The field works on a copy, so an item without `editedInto` loses the change when this
    // returns.
    std::string value(text::trimSpaces(item.value));
    const auto key = runtime::editField(runtime, value, {.at = runtime::Position{1, runtime::screenRows}});
    clearScreenLines(runtime.console, runtime::screenRows);
    if (item.editedInto) // Left as shown, a name keeps what Latin-1 can't show.
        *item.editedInto = nameFromField(value, *item.editedInto);
    return key;
}

void browseItems(Runtime& runtime, int lastRow, const std::function<std::vector<HeaderItem>()>& describe) {
    auto& console = runtime.console;
    showProgramTitle(console);
    showAndSpeakMessage(runtime, Colour::Magenta, Message::QZITFOCA, 2);
    // The list begins at the row where the title and the message leave the cursor, so it must be
    // made after both.
    runtime::PickList list(runtime, {1, console.getCursorRow(), runtime::screenColumns - 1, lastRow});
    for (Key key; key != Key::Esc;) {
        auto items = describe();
        // Erased before the list is filled, so that a position in the list is also an index into
        // `items`. Some items remain: a letter's size and a part's line numbers are never blank.
        std::erase_if(items, [](const HeaderItem& item) { return text::isBlank(item.value); });
        // The position is taken before the list is emptied and set again once it is refilled, so
        // the user stays on the same row after an edit.
        const auto current = list.settleOnItem();
        list.resetPickItems();
        for (const auto& item : items)
            list.addPickItem(text::concat(text::padOrCut(item.label, labelWidth), ":", item.value));
        list.moveTo(current);

        key = list.runPickList();
        const auto& item = items[list.settleOnItem()];
        if (key == Key::CtrlC)
            console.copyToClipboard(text::trimSpaces(item.value));
        else if (key != Key::Esc)
            key = editValue(runtime, item);
    }
}

} // namespace

// A value that isn't empty comes back as a view of the caller's own text. Whoever passes a
// temporary must copy the result in the same statement, as `dateOf` does.
std::string_view orUndefined(std::string_view value) {
    return value.empty() ? getMessageText(Message::QZNAODEF) : value;
}

void browseLetterHeaderItems(Runtime& runtime, const TEstrutura& node) {
    browseItems(runtime, 20, [&] { return itemsOfLetter(node); });
}

// The node is captured by reference, so the next round describes it with its new file name.
void browsePartHeaderItems(Runtime& runtime, TEstrutura& node) {
    browseItems(runtime, 13, [&] { return itemsOfPart(node); });
}

} // namespace quelmar::mail
