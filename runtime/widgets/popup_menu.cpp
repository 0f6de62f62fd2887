/*
 * Shows options in a box, tells the one the user moves to and returns the one on which Enter is
 * pressed. A single loop moves, draws, speaks and then waits for a key, so box and speech follow
 * the same position. The text of a spoken option is noted, and goes to the settings file when the
 * keys pause or the menu ends.
 */
#include "runtime/widgets/popup_menu.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>

namespace quelmar::runtime {
namespace {

bool searchesByInitial(Key key) {
    const char c = key.character();
    return text::isAsciiLetter(c) || text::isDigit(c) || text::contains("*+-/", c) ||
           (key.code() >= Key::CtrlA && key.code() <= Key::CtrlZ);
}

/// "e" finds "Érica" too.
bool hasInitial(std::string_view option, char initial) {
    option = text::trimSpaces(option);
    return !option.empty() && text::foldForComparison(option.front()) == text::foldForComparison(initial);
}

} // namespace

// The width stops one short of the screen so that box() has at least one column to choose:
// std::clamp needs a lower bound that is not above the upper.
PopupMenu::PopupMenu(Runtime& runtime, Position corner, int width, Colour background)
    : runtime_(runtime), corner_(corner), width_(std::clamp(width, 1, screenColumns - 1)), background_(background) {}

void PopupMenu::addMenuItem(std::string_view key, std::string_view text) {
    items_.push_back({items_.size(), std::string(key), std::string(text)});
    position_.setCount(items_.size());
}

void PopupMenu::sortMenuItems() {
    // The number given on adding travels with the option: add "b" and then "a", and "a" comes
    // first but still returns 1.
    std::ranges::stable_sort(items_, {}, [](const TOpcoes& item) { return text::foldForComparison(item.text); });
}

std::optional<std::size_t> PopupMenu::runPopupMenu() {
    const SavedScreen saved(runtime_.console);
    const auto endingKey = selectMenuItem();
    saveLastCommand();
    givenUp_ = endingKey == Key::Esc;

    // Enter beyond either end of the list beeps and chooses nothing, while givenUp_ stays false.
    const auto current = position_.item();
    if (!current)
        runtime_.speech.playBeep();
    if (!current || endingKey == Key::Esc)
        return std::nullopt;
    choiceText_ = items_[*current].text;
    return items_[*current].index;
}

Area PopupMenu::box() const {
    const int left = std::clamp(corner_.column, 1, screenColumns - width_);
    // On 25 rows, ten options start no lower than row 16 and so end by row 25; thirty would start
    // at -4, so the box starts at row 1.
    const int top = std::max(1, std::min(corner_.row, screenRows - position_.count() + 1));
    return Area{left, top, left + width_ - 1, top + position_.count() - 1}.onScreen();
}

Key PopupMenu::selectMenuItem() {
    choiceText_.clear();
    position_.moveTo(0);
    Key key;
    while (key != Key::Enter && key != Key::Esc) {
        // The first pass has a key that nobody pressed, so an option is drawn and told before any
        // key is awaited.
        const bool moved = move(key);
        draw();
        // Saying the same item again would sound as if it were the next to match.
        if (const auto current = position_.item(); !current || !moved)
            runtime_.speech.playBeep();
        else if (key == Key::Right)
            runtime_.speech.spellText(items_[*current].text);
        else
            present(items_[*current]);
        key = runtime_.readKeyAndStopSpeech();
    }
    return key;
}

bool PopupMenu::move(Key key) {
    // A key that neither moves nor searches counts as moved, so the current option is told again.
    if (position_.move(key) || !searchesByInitial(key))
        return true;
    // After the last option, a search starts over from the first.
    if (position_.index() == position_.count())
        position_.moveTo(-1);
    return position_.findNext([&](int index) { return hasInitial(items_[index].text, key.character()); });
}

void PopupMenu::draw() {
    auto& console = runtime_.console;
    const auto area = box();
    position_.scrollTo(position_.nearestItem(), area.height());
    const int first = position_.firstShown();
    for (int index = first; index < std::min(position_.count(), first + area.height()); ++index) {
        console.moveCursorTo(area.left, area.top + index - first);
        console.setTextAttribute({index == position_.index() ? Colour::Yellow : Colour::White, background_});
        writeWithinRow(console, text::padOrCut(items_[index].text, width_));
    }
    console.moveCursorTo(area.left, area.top + position_.nearestItem() - first);
}

void PopupMenu::present(const TOpcoes& item) {
    if (runtime_.speech.hasPromptFile(item.key))
        return runtime_.speech.playPrompt(item.key);
    runtime_.speech.speakText(item.text);
    unsavedCommand_ = item.text;
    // Writing waits for the disk, so it is kept for when the user stops to listen.
    if (!runtime_.console.waitForKey(std::chrono::milliseconds(200)))
        saveLastCommand();
}

/// The value is a courtesy to the family's other programs, so a failure is not worth an interruption.
void PopupMenu::saveLastCommand() {
    // Emptying the note keeps a text written at a pause from being written again at the end.
    if (const auto command = std::exchange(unsavedCommand_, std::nullopt))
        std::ignore = runtime_.settingsFile.write("ORBELO", "ULTIMOCOMANDO", *command);
}

} // namespace quelmar::runtime
