/*
 * Runs the editing of a one-line field. Each turn draws the field, reads a key and acts on it,
 * until a key ends the editing and is handed back with the text. Erasing keys are tried first,
 * then those for listening and stepping, then the rest; characters to type go to the derived
 * editor, which also decides how the field is written and how deletions are announced. Text and
 * cursor sit in one shared buffer, and the visible part is worked out from them at each drawing.
 */
#include "runtime/widgets/editor_core.h"

#include "runtime/widgets/screen_review.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

/// The family's code for Alt+F1, which the keyboard reports as F1 with Alt held.
constexpr Key altF1 = Key::fromSpecialCode(104);

// A field without a place of its own starts at the left edge of the cursor's row.
Position originOf(const Field& field, const Screen& screen) {
    const auto at = field.at.value_or(Position{1, screen.getCursorRow()});
    return {std::clamp(at.column, 1, screenColumns), std::clamp(at.row, 1, screenRows)};
}

/// The screen's very last cell stays free.
int visibleWidth(const Field& field, Position origin) {
    // From column 1 the whole row fits, but in the bottom row one cell less.
    const int room = screenColumns - origin.column + (origin.row == screenRows ? 0 : 1);
    return std::max(1, std::min({field.width, field.maxLength, room}));
}

// "PDF" has none and is spelled. Whatever is not in the list counts, so W, Y and accented letters
// make a word pronounceable too.
bool hasPronounceableLetter(std::string_view word) {
    return text::upperCaseAscii(word).find_first_not_of("BCDFGHJKLMNPQRSTVXZ") != std::string::npos;
}

} // namespace

// Members are initialized in the order of their declaration: `entryValue_` reads `text_`, and
// `width_` reads `origin_`, so neither pair may be swapped in the class.
EditorCore::EditorCore(Runtime& runtime, std::string_view text, const Field& field)
    : runtime_(runtime), speech_(runtime.speech), field_(field),
      text_(text, std::clamp(field.maxLength, 1, Field::longest)), entryValue_(text_.value()),
      origin_(originOf(field, runtime.console)), width_(visibleWidth(field, origin_)) {}

Key EditorCore::run(std::string& result) {
    // The flag holds for one turn, whatever the key. A character typed at once replaces the
    // proposed text, while one typed after an arrow key goes into it.
    for (;; isFirstKey_ = false) {
        draw();
        auto key = readKey();
        if (key == Key::F1 && key.held().alt)
            key = altF1;
        if (handle(key))
            continue;
        // The field is left showing its beginning, even when it had been scrolled.
        text_.moveTo(0);
        draw();
        result = text_.value();
        return key;
    }
}

bool EditorCore::handle(Key key) {
    if (handleErasing(key) || handleListening(key))
        return true;
    switch (key.code()) {
    case Key::Home: text_.moveTo(0); break;
    case Key::End: text_.moveTo(text_.value().size()); break;
    case Key::CtrlC:
    case Key::CtrlInsert: copy(); break;
    case Key::CtrlV:
    case Key::ShiftInsert: paste(); break;
    // Without Alt this key ends the editing.
    case Key::CtrlF9:
        if (!key.held().alt)
            return false;
        reviewScreen(runtime_);
        break;
    case Key::Tab:
    case Key::CtrlEnter:
    case Key::Enter:
    case Key::Esc: return false;
    default:
        // Special keys that nothing above has taken end the editing and reach the caller.
        if (key.isSpecial())
            return false;
        handleTyped(key);
    }
    return true;
}

bool EditorCore::handleErasing(Key key) {
    // In a field that can't be edited the key still counts as handled, but nothing changes and
    // nothing is said.
    const auto replaceBy = [&](std::string_view text, std::size_t cursor, std::string_view prompt) {
        if (!field_.editable)
            return;
        text_.assign(text);
        text_.moveTo(cursor);
        draw();
        speech_.playPrompt(prompt);
    };
    switch (key.code()) {
    case Key::Backspace:
        // Backspace is a step to the left and a deletion there. At the start the step fails with
        // its beep, and nothing is deleted.
        if (stepLeft())
            deleteAtCursor(1);
        break;
    case Key::Delete:
        // Only the blanks that fill up the field lie after the text.
        if (text_.cursor() >= text_.value().size())
            speech_.playBeep();
        else
            deleteAtCursor(1);
        break;
    // With "abcdef" and the cursor at 2, this leaves "ab", and the next key leaves "cdef" with the
    // cursor at 0.
    case Key::CtrlD: replaceBy(text_.between(0, text_.cursor()), text_.cursor(), "_APFCPO"); break;
    case Key::CtrlS: replaceBy(text_.between(text_.cursor(), text_.length()), 0, "_APICPO"); break;
    case Key::CtrlY: replaceBy({}, 0, "_CPOAPA"); break;
    case Key::CtrlU:
        if (!field_.editable)
            break;
        // Back to the text that the field had at the start, with the cursor on its first place.
        // The next turn of the loop draws it.
        text_.assign(entryValue_);
        for (int beeps = 0; beeps < 3; ++beeps)
            speech_.playBeep();
        break;
    default: return false;
    }
    return true;
}

bool EditorCore::handleListening(Key key) {
    switch (key.code()) {
    case Key::Left:
        if (stepLeft())
            speech_.speakCharSound(text_.underCursor());
        break;
    case Key::Right: speakAndStepRight(); break;
    case Key::F1: speakNextItem(); break;
    case Key::CtrlF1:
    case readFieldSignal: speech_.speakText(text_.value()); break;
    case idleSignal: break;
    // The cursor counts from 0, but the place is spoken from 1.
    case Key::CtrlK: speech_.speakText(std::to_string(text_.cursor() + 1)); break;
    case Key::F8: speech_.speakTime(); break;
    case Key::CtrlF4: changeSpeed(); break;
    default: return false;
    }
    return true;
}

void EditorCore::draw() {
    const auto cursor = text_.cursor();
    // Scrolls no further than the cursor demands. With a width of 10, the cursor at 15 and nothing
    // scrolled yet, the places 5 to 14 are shown and the cursor stands just after them. The inner
    // minimum keeps the unsigned difference from going below 0.
    firstShown_ = std::clamp(firstShown_, cursor - std::min(cursor, width_), cursor);
    runtime_.console.moveCursorTo(origin_);
    writeVisiblePart(firstShown_, std::min(firstShown_ + width_, text_.length()));
    runtime_.console.moveCursorTo(origin_.column + static_cast<int>(cursor - firstShown_), origin_.row);
}

bool EditorCore::type(char character) {
    if (!field_.editable)
        return false;
    if (isFirstKey_)
        text_.assign({});
    // After the last place there is no room. Elsewhere a character goes in even when the field is
    // full, and the last one drops out.
    if (text_.cursor() == text_.length()) {
        speech_.playBeep();
        return false;
    }
    text_.insert({&character, 1});
    draw();
    return true;
}

void EditorCore::deleteAtCursor(std::size_t count) {
    if (!field_.editable)
        return;
    // Nothing comes back when the cursor is after the last place. What does come back is a copy,
    // so it can still be announced once the text has changed.
    const auto removed = text_.erase(count);
    if (removed.empty())
        return speech_.playBeep();
    draw();
    speech_.playPrompt("_DEL");
    announceDeleted(removed);
}

bool EditorCore::stepLeft() {
    if (text_.cursor() == 0) {
        speech_.playBeep();
        return false;
    }
    text_.moveTo(text_.cursor() - 1);
    draw();
    return true;
}

void EditorCore::speakAndStepRight() {
    // The cursor stops on the last place: in a field of 10 it goes from 8 to 9, and then beeps.
    if (text_.cursor() + 1 >= text_.length())
        return speech_.playBeep();
    // Read before the move, because the character that is passed is spoken, not the one that is
    // reached.
    const char passed = text_.underCursor();
    text_.moveTo(text_.cursor() + 1);
    draw();
    speech_.speakCharSound(passed);
}

void EditorCore::speakNextItem() {
    const auto item = text_.takeItem();
    if (item.empty())
        return speech_.playBeep();
    // Numbers and pronounceable words are spoken as a whole; lone signs and words such as "PDF"
    // are spelled.
    const bool isNumber = text::isDigit(item.front()) || item.front() == '-';
    if (isNumber || (text::isLetter(item.front()) && hasPronounceableLetter(item)))
        speech_.speakText(item);
    else
        speech_.spellText(item);
}

void EditorCore::soundWordMove(bool foundWord) {
    if (foundWord)
        speech_.playClick();
    else
        speech_.playBeep();
}

void EditorCore::toggleEcho(bool& isOn) {
    isOn = !isOn;
    speech_.playPrompt(isOn ? "_FALACI" : "_FALDLG");
}

void EditorCore::changeSpeed() {
    speech_.playPrompt("_VELOC");
    auto key = runtime_.readKeyAndStopSpeech();
    // When several keys are waiting, the last one counts.
    while (runtime_.console.isKeyWaiting())
        key = runtime_.readKeyAndStopSpeech();
    // The key '4' asks for level 4. Codes below that of '0' give 0 instead of a negative level.
    if (key != Key::Esc && key != Key::Enter)
        speech_.restartSpeech(std::max(0, key.code() - '0'));
}

std::string EditorCore::clipboardLine() {
    const auto clipboard = runtime_.console.pasteFromClipboard(text_.length());
    return clipboard.substr(0, clipboard.find_first_of("\r\n"));
}

} // namespace quelmar::runtime
