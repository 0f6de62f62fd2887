#include "mail/address_book/address_list_view.h"

#include "mail/dialogue/list_commands.h"
#include "mail/dialogue/menus.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <utility>

namespace quelmar::mail {
namespace {

constexpr Message helpLines[] = {Message::QZAJFC01, Message::QZAJFC02, Message::QZAJFC03, Message::QZAJFL10,
                                 Message::QZAJFP11, Message::QZAJFP12, Message::QZAJFP13, Message::QZAJFL07};

} // namespace

AddressListView::AddressListView(Runtime& runtime, Looks looks)
    : list(runtime, {1, looks.firstRow, 80, 21}), runtime_(runtime), looks_(std::move(looks)) {}

Key AddressListView::run() {
    for (;;) {
        looks_.showHeader(list.countPickItems());
        const auto key = list.runPickList(std::exchange(speaksOnEntry_, true)).upperCased();
        list.settleOnItem();
        runtime_.speech.stopSpeech();
        if (!handle(key))
            return key;
    }
}

bool AddressListView::handle(Key key) {
    switch (key.code()) {
    case Key::F1: showHelp(); return true;
    case Key::F5: searchAddressBook(); return true;
    case Key::CtrlF5: findNextInAddressBook(); return true;
    case Key::CtrlQ:
    case Key::CtrlS: speakItemCount(runtime_, list, key == Key::CtrlS); break;
    case Key::F8: runtime_.speech.speakTime(); break;
    case Key::CtrlF8: runtime_.speech.speakDate(); break;
    default:
        if (!text::isAsciiLetter(key.character()) && !text::isDigit(key.character()))
            return false;
        goToInitial(key.character());
        return true;
    }
    keepQuiet();
    return true;
}

void AddressListView::showHelp() {
    looks_.showHeader(list.countPickItems());
    showAndSpeakMessage(runtime_, Colour::Blue, Message::QZAJUD01, 1);
    if (looks_.helpOfEnter)
        showAndSpeakMessage(runtime_, *looks_.helpOfEnter, 1);
    for (const auto line : helpLines)
        showAndSpeakMessage(runtime_, line, 1);
    lingerOnHelp(runtime_);
}

void AddressListView::searchAddressBook() {
    clearScreenLines(runtime_.console, 24, 24);
    showAndSpeakMessage(runtime_, Colour::Red, Message::QZPALPRO);
    nicknameSearchText_ = text::foldForComparison(runtime::readLineSpoken(runtime_));
    if (!nicknameSearchText_.empty())
        findNextInAddressBook();
}

void AddressListView::findNextInAddressBook() {
    for (auto index = list.settleOnItem() + 1; !nicknameSearchText_.empty() && index < list.countPickItems(); ++index)
        if (text::contains(text::foldForComparison(looks_.searchedText(index)), nicknameSearchText_))
            return list.moveTo(index);
    runtime_.speech.playBeep();
}

void AddressListView::goToInitial(char initial) {
    const auto current = list.settleOnItem();
    for (std::size_t step = 1; step < list.countPickItems(); ++step) {
        const auto index = (current + step) % list.countPickItems();
        if (text::foldForComparison(list.getPickItem(index).screenText).starts_with(initial))
            return list.moveTo(index);
    }
    // As at the end of a list: the same entry said again would pass for another.
    runtime_.speech.playBeep();
    keepQuiet();
}

} // namespace quelmar::mail
