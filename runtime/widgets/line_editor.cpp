#include "runtime/widgets/line_editor.h"

#include "runtime/widgets/drawing.h"
#include "runtime/widgets/editor_core.h"
#include "runtime/widgets/open_target.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

std::string_view withoutEnclosingSigns(std::string_view word) {
    constexpr std::string_view signs = "\"()*-.<=>[]_{}";
    word = word.substr(0, word.find_last_not_of(signs) + 1);
    return word.substr(std::min(word.find_first_not_of(signs), word.size()));
}

class TalkingEditor final : public EditorCore {
public:
    using EditorCore::EditorCore;

private:
    /// From where it was begun to where it was last extended, in either direction.
    struct Selection {
        std::size_t anchor = 0;
        std::size_t reach = 0;

        std::size_t start() const { return std::min(anchor, reach); }
        std::size_t end() const { return std::max(anchor, reach); }
        std::size_t length() const { return end() - start(); }
    };

    Key readKey() override {
        const auto key = EditorCore::readKey();
        return key.isPrefix() ? runtime_.console.readKey() : key;
    }

    bool handle(Key key) override {
        const bool selects = key.isSpecial() && key.held().shift;
        if (selects ? selection_.length() == 0 : !keepsSelection(key))
            selection_ = {text_.cursor(), text_.cursor()};
        const bool goesOn = act(key);
        if (!goesOn)
            selection_ = {};
        else if (selects)
            selection_.reach = text_.cursor();
        return goesOn;
    }

    /// Erasing keys erase the selection itself when there is one.
    static bool keepsSelection(Key key) {
        return key == Key::Delete || key == Key::Backspace || key == Key::CtrlC || key == Key::CtrlInsert ||
               key == Key::CtrlV || key == Key::ShiftInsert || key.code() == readFieldSignal ||
               key.code() == idleSignal;
    }

    bool act(Key key) {
        switch (key.code()) {
        case Key::Home:
            EditorCore::handle(key);
            speech_.playBeep();
            break;
        case Key::End:
            EditorCore::handle(key);
            speech_.playClick();
            break;
        case Key::CtrlC:
            speech_.playClick();
            copy();
            break;
        case Key::Right: return (key.held().alt && sayPhoneticName()) || EditorCore::handle(key);
        case Key::Delete:
        case Key::Backspace: return deleteSelection() || EditorCore::handle(key);
        case Key::CtrlLeft:
        case Key::CtrlRight: moveByWord(key); break;
        case Key::CtrlBackspace: deleteWord(); break;
        case Key::F4: toggleEcho(speech_.echoTyping); break;
        case Key::CtrlF3: openWordAtCursor(); break;
        case Key::CtrlF8: speech_.speakDate(); break;
        case Key::CtrlBackslash: speech_.playDtmf(text_.value()); break;
        default: return (key.code() >= Key::Alt1 && key.code() <= Key::Alt0) || EditorCore::handle(key);
        }
        return true;
    }

    void writeVisiblePart(std::size_t start, std::size_t end) override {
        auto& console = runtime_.console;
        const auto selectionStart = std::clamp(selection_.start(), start, end);
        const auto selectionEnd = std::clamp(selection_.end(), start, end);
        writeWithinRow(console, text_.between(start, selectionStart));
        {
            const ColourScope selected(console, Colour::DarkGrey);
            writeWithinRow(console, text_.between(selectionStart, selectionEnd));
        }
        writeWithinRow(console, text_.between(selectionEnd, end));
        console.clearToLineEnd();
    }

    void handleTyped(Key key) override {
        if (key.isPrintable() && type(key.character()) && speech_.echoTyping)
            speech_.speakCharSound(key.character());
    }

    void announceDeleted(std::string_view characters) override { speech_.spellText(characters); }

    void copy() override {
        speech_.playClick();
        const auto selected = text_.between(selection_.start(), selection_.end());
        runtime_.console.copyToClipboard(selected.empty() ? text::concat(text_.value(), "\r\n") : selected);
    }

    void paste() override {
        speech_.playClick();
        if (!field_.editable)
            return;
        if (isFirstKey_)
            text_.assign({});
        if (selection_.length() > 0)
            text_.moveTo(selection_.start());
        const auto start = text_.cursor();
        text_.erase(selection_.length());
        text_.insert(clipboardLine());
        selection_ = {start, text_.cursor()};
    }

    bool sayPhoneticName() {
        const char letter = text_.underCursor();
        if (!text::isAsciiLetter(letter) || text_.cursor() + 1 >= text_.length())
            return false;
        text_.moveTo(text_.cursor() + 1);
        speech_.playPrompt("_FON" + std::to_string(text::codeOf(letter)));
        return true;
    }

    bool deleteSelection() {
        const auto selected = selection_;
        if (selected.length() == 0)
            return false;
        text_.moveTo(selected.start());
        selection_ = {selected.start(), selected.start()};
        deleteAtCursor(selected.length());
        return true;
    }

    void moveByWord(Key key) {
        const auto from = text_.cursor();
        if (key == Key::CtrlRight)
            soundWordMove(text_.wordRight());
        else if (!text_.wordLeft())
            speech_.playBeep();

        if (const auto passed = text_.between(from, text_.cursor()); text::isBlank(passed))
            speech_.playClick();
        else
            speech_.speakText(passed);
    }

    /// The blanks after the word go with it.
    void deleteWord() {
        if (text_.cursor() > 0 && text_.padded()[text_.cursor() - 1] != ' ')
            text_.wordLeft();
        const auto start = text_.cursor();
        text_.wordRight();
        const auto end = std::max(start, text_.cursor());
        text_.moveTo(start);
        deleteAtCursor(end - start);
    }

    void openWordAtCursor() {
        const auto word = withoutEnclosingSigns(text_.wordAtCursor());
        if (word.empty())
            return speech_.playBeep();
        openTarget(runtime_, word, field_.directory.empty() ? runtime_.files.startDirectory() : field_.directory);
    }

    Selection selection_;
};

} // namespace

Key editField(Runtime& runtime, std::string& text, const Field& field) {
    return TalkingEditor(runtime, text, field).run(text);
}

Field fieldAtCursor(const Screen& screen) {
    return {.at = screen.cursor(), .width = screenColumns - 1 - screen.getCursorColumn()};
}

Key editFieldHere(Runtime& runtime, std::string& text) {
    return editField(runtime, text, fieldAtCursor(runtime.console));
}

std::string readLineSpoken(Runtime& runtime) {
    std::string line;
    if (editFieldHere(runtime, line) == Key::Esc) {
        runtime.console.clearToLineEnd();
        line.clear();
    }
    runtime.console.writeLine();
    return line;
}

std::optional<int> readIntSpoken(Runtime& runtime) {
    std::string line;
    editFieldHere(runtime, line);
    runtime.console.writeLine();
    return text::parseInteger(line);
}

} // namespace quelmar::runtime
