/*
 * Shows one copy list as a pick list and runs its key loop: entries are decoded once for the
 * screen and for speech, then the arrows speak or spell the current one and Ctrl+A or Ctrl+R
 * starts a removal. The pick list and the address list run in parallel, an entry's position in one
 * being its position in the other. Both therefore have to lose the same entries, which is why all
 * removals go through one helper.
 */
#include "mail/compose/copy_list_editor.h"

#include "mail/address_book/address_list_view.h"
#include "mail/dialogue/headings.h"
#include "mail/dialogue/list_commands.h"
#include "mail/mime/encoded_words.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

void showCopyListHeader(runtime::Console& console, std::size_t count) {
    showAddressListHeader(console, Message::QZFOLCAR, count, Message::QZCOPCAR,
                          "   Lista de endereços de copias carbono"_l1);
}

std::string withoutQuotesAndBrackets(std::string entry) {
    std::erase_if(entry, [](char c) { return text::contains("\"<>", c); });
    return entry;
}

// The pick list drops its items first and reports their positions. With 1 and 3 removed, entry 3
// is erased before entry 1.
void removeEntries(Runtime& runtime, runtime::PickList& items, AddressList& list) {
    const auto removed = removeListItems(runtime, items);
    // The last first, so that the positions of the others still hold.
    for (auto position = removed.size(); position-- > 0;)
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(removed[position]));
}

} // namespace

void editAddressList(Runtime& runtime, AddressList& list) {
    AddressListView view(runtime, {.showHeader = [&](std::size_t count) { showCopyListHeader(runtime.console, count); },
                                   .searchedText = [&](std::size_t index) { return decodeEncodedWords(list[index]); },
                                   .firstRow = 8});
    for (const auto& entry : list) {
        const auto shown = decodeEncodedWords(entry);
        // The screen keeps quotes and angle brackets, while the spoken text goes without them.
        view.list.addPickItemEx(shown, false, withoutQuotesAndBrackets(shown));
    }

    // Removing the last entry ends the loop too, so an item is there to settle on in each round.
    for (Key key; key != Key::Esc && !list.empty();) {
        key = view.run();
        const auto current = view.list.getPickItem(view.list.settleOnItem()).spokenText;
        if (key == Key::CtrlA || key == Key::CtrlR)
            removeEntries(runtime, view.list, list);
        else if (key == Key::Left)
            runtime.speech.speakText(current);
        else if (key == Key::Right)
            runtime.speech.spellText(current);
        if (key == Key::Left || key == Key::Right)
            view.keepQuiet();
    }
    if (list.empty())
        showStatusMessage(runtime, Message::QZLICAVA);
    showProgramTitle(runtime.console);
}

} // namespace quelmar::mail
