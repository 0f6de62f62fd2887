#include "runtime/widgets/pick_list.h"

#include "text/strings.h"

#include <algorithm>
#include <utility>

namespace quelmar::runtime {
namespace {

bool endsRun(Key key) {
    const auto isBetween = [&](Key first, Key last) { return key.code() >= first.code() && key.code() <= last.code(); };
    return !key.isSpecial() || key == Key::Left || key == Key::Right || isBetween(Key::F1, Key::F12) ||
           isBetween(Key::CtrlF1, Key::CtrlF12);
}

} // namespace

PickList::PickList(Runtime& runtime, Area area, RefreshHook pickRefreshHook)
    : runtime_(runtime), area_(area.onScreen()), pickRefreshHook_(std::move(pickRefreshHook)) {}

void PickList::addPickItemEx(std::string_view screenText, bool marked, std::string_view spokenText) {
    items_.push_back({std::string(screenText), std::string(spokenText), marked});
    position_.setCount(items_.size());
}

void PickList::resetPickItems(std::size_t count) {
    items_.assign(count, {});
    position_ = {};
    position_.setCount(count);
}

std::size_t PickList::countMarkedItems() const {
    return std::ranges::count(items_, true, &PickItem::marked);
}

void PickList::setAllPickMarks(bool marked) {
    for (auto& item : items_)
        item.marked = marked;
}

PickItem& PickList::getPickItem(std::size_t index) {
    return const_cast<PickItem&>(std::as_const(*this).getPickItem(index));
}

const PickItem& PickList::getPickItem(std::size_t index) const {
    if (index < items_.size())
        return items_[index];
    nothing_ = {};
    return nothing_;
}

void PickList::deletePickItem(std::size_t index) {
    if (index >= items_.size())
        return;
    deletePickItems([&](std::size_t other) { return other == index; });
    drawPickList();
}

void PickList::deletePickItems(const std::function<bool(std::size_t)>& goes) {
    std::erase_if(items_, [&](const PickItem& item) { return goes(&item - items_.data()); });
    position_.setCount(items_.size());
}

void PickList::setPickHighlight(int fromColumn, int toColumn, Colour colour) {
    const int start = std::clamp(fromColumn - 1, 0, area_.width());
    const int end = std::clamp(toColumn, start, area_.width());
    highlight_ = {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), colour};
}

Key PickList::runPickList(bool speakOnEntry) {
    for (bool speak = speakOnEntry;; speak = true) {
        drawPickList();
        if (speak)
            speakCurrentItem();
        const auto key = runtime_.readKeyAndStopSpeech();
        if (mark(key))
            continue;
        if (endsRun(key))
            return key;
        move(key);
    }
}

std::size_t PickList::settleOnItem() {
    position_.moveTo(position_.nearestItem());
    return position_.index();
}

void PickList::moveTo(std::size_t index) {
    position_.moveTo(static_cast<int>(std::min(index, items_.size())));
    settleOnItem();
}

bool PickList::mark(Key key) {
    if (!text::contains(" ,+-*/", key.character()))
        return false;
    if (key == '*' || key == '/')
        setAllPickMarks(key == '*');
    else if (const auto current = currentItem())
        setPickMark(*current, key == '+' || (key != '-' && !items_[*current].marked));
    return true;
}

void PickList::move(Key key) {
    if (leadsToFirstItem(key) || leadsToLastItem(key))
        runtime_.speech.playBeep();
    if (position_.move(key) && !currentItem())
        runtime_.speech.playBeep();
}

void PickList::drawPickList() {
    auto& console = runtime_.console;
    const auto plainColour = console.textAttribute().text;
    const ColourScope colours(console);
    position_.scrollTo(position_.index(), area_.height());
    const int first = position_.firstShown();
    for (int line = 0; line < area_.height(); ++line) {
        if (pickRefreshHook_ && first + line < position_.count())
            pickRefreshHook_(first + line, items_[first + line]);
        console.moveCursorTo(area_.left, area_.top + line);
        drawLine(first + line, plainColour);
    }
    console.moveCursorTo(area_.left, area_.top + std::max(0, position_.index() - first));
}

void PickList::drawLine(int index, Colour plainColour) {
    const PickItem blank;
    const auto& item = index < position_.count() ? items_[index] : blank;
    const auto line = text::padOrCut(item.screenText, area_.width());
    auto colour = item.marked ? Colour::Green : plainColour;
    if (currentItem() && index == position_.index())
        colour = Colour::Yellow;

    const auto write = [&](Colour pieceColour, std::size_t start, std::size_t length) {
        runtime_.console.setTextColor(pieceColour);
        writeWithinRow(runtime_.console, std::string_view(line).substr(start, length));
    };
    write(colour, 0, highlight_.start);
    write(highlight_.colour, highlight_.start, highlight_.length);
    write(colour, highlight_.start + highlight_.length, line.size());
}

void PickList::speakCurrentItem() {
    const auto current = currentItem();
    if (!current)
        return;
    if (items_[*current].marked)
        runtime_.speech.playBeep();
    runtime_.speech.speakText(items_[*current].spokenText);
}

} // namespace quelmar::runtime
