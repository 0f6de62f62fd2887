/*
 * Reads the console's text aloud under the control of single keys. The loop offers each key first
 * to the movements and then to the reading commands, and refuses it when neither takes it. All of
 * them share one review cursor, which a movement may leave off the screen, because the loop brings
 * it back before the next key is awaited. Lines, fields and the whole screen are read through one
 * range command, which ends in words or whole phrases according to the speech in use. The search
 * text is kept in the runtime, so it outlasts a review.
 */
#include "runtime/widgets/screen_review.h"

#include "runtime/widgets/drawing.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

constexpr int afterLastColumn = screenColumns + 1;
constexpr std::size_t longestRunSpoken = 3;

bool isWordChar(char c) {
    return text::isAsciiLetter(c) || text::isDigit(c) || text::contains("ÀÁÂÃÇÉÊÍÑÓÔÕÚàáâãçéêíñóôõú"_l1, c);
}

/// The codes 176 to 223 draw boxes on the family's older screens.
bool isFieldDelimiter(char c) {
    return text::contains("!:?|", c) || (text::codeOf(c) >= 176 && text::codeOf(c) <= 223);
}

// Such words are spelt: "CPF" is, but "casa" has vowels and "B2" has a digit, so both are spoken.
bool allConsonants(std::string_view word) {
    return std::ranges::all_of(word, [](char c) { return text::isAsciiLetter(c) && !text::contains("AEIOUaeiou", c); });
}

/// In reading order, both ends included.
struct Range {
    // An end just before the start, in the same row, makes the range empty.
    Position start;
    Position end;
};

class ScreenReview {
public:
    explicit ScreenReview(Runtime& runtime)
        : runtime_(runtime), console_(runtime.console), speech_(runtime.speech), at_(console_.cursor()) {}

    void run() {
        const SavedScreen saved(console_);
        speech_.playBeep();
        for (auto key = readKey(); key != Key::Esc; key = readKey()) {
            // The order matters: a key that moves is never offered to read(), and the refusal
            // sounds when both have declined.
            if (!move(key) && !read(key))
                refuse();
            keepOnScreen();
        }
        beepTwice();
    }

private:
    Key readKey() {
        console_.moveCursorTo(at_);
        return runtime_.readKeyAndStopSpeech();
    }

    bool move(Key key) {
        switch (key.code()) {
        case Key::Right: stepRight(); break;
        case Key::Left:
        case Key::Backspace: stepLeft(); break;
        case Key::Home: at_.column = 1; break;
        case Key::End: endOfLine(); break;
        case Key::Up: visitRow(at_.row - 1); break;
        case Key::Down:
            speech_.playClick();
            visitRow(at_.row + 1);
            break;
        case Key::Enter:
            speech_.playClick();
            // On the last row this goes one row too far, and keepOnScreen brings it back with a
            // beep. Down is stopped by visitRow instead, and keeps its column.
            at_ = {1, at_.row + 1};
            break;
        case Key::PageUp: visitRow(1); break;
        case Key::PageDown: visitRow(screenRows); break;
        case Key::CtrlPageUp:
        case Key::CtrlPageDown: visitOutermostLetter(key == Key::CtrlPageUp); break;
        case Key::CtrlLeft: previousWord(); break;
        case Key::CtrlRight: nextWord(); break;
        case Key::Tab: leaveField(key.held().shift); break;
        case Key::F5:
            if (askSearchText())
                searchScreen();
            break;
        case Key::CtrlF5: searchScreen(); break;
        case Key::F6: gotoRowColumn(); break;
        default: return false;
        }
        return true;
    }

    bool read(Key key) {
        switch (key.upperCased().code()) {
        case Key::F1: readNextWord(); return true;
        case ' ': return runRangeCommand('T', 'L');
        case Key::CtrlF1: return runRangeCommand('T', 'C');
        case Key::CtrlK:
        case Key::CtrlL:
            speech_.speakText(text::concat(std::to_string(at_.row), " ", std::to_string(at_.column)));
            return true;
        case 'I':
        case 'T':
        case 'L':
        case 'F': return runRangeCommand(key.upperCased().character(), readKey().upperCased().character());
        default: return false;
        }
    }

    void refuse() {
        speech_.playBeep();
        speech_.playClick();
        speech_.playBeep();
    }

    void beepTwice() {
        speech_.playBeep();
        speech_.playBeep();
    }

    // Beeps once for each coordinate that had to change. On 80 columns, 81 may stay, 82 becomes 80
    // and 0 becomes 1.
    void keepOnScreen() {
        const auto bringBack = [&](int& value, int inside) {
            if (std::exchange(value, inside) != inside)
                speech_.playBeep();
        };
        bringBack(at_.column, at_.column > afterLastColumn ? screenColumns : std::max(at_.column, 1));
        bringBack(at_.row, std::clamp(at_.row, 1, screenRows));
    }

    char reviewChar(int column) const { return console_.getScreenChar(column, at_.row); }

    // Column n stands at index n - 1. Trailing blanks are kept, so every row has the full width.
    std::string rowText(int row) const {
        std::string text;
        for (int column = 1; column <= screenColumns; ++column)
            text += console_.getScreenChar(column, row);
        return text;
    }

    void speakScreenChar(char c) {
        if (text::codeOf(c) < 166)
            speech_.speakCharSound(c);
        else
            speech_.playClick();
    }

    void stepRight() {
        if (at_.column >= afterLastColumn)
            return speech_.playBeep();
        // Says the character and then passes it, while stepLeft moves first. Both therefore say
        // the one that is crossed: on the "a" of "ab", Right says "a", and Left then says "a"
        // again.
        speakScreenChar(reviewChar(at_.column++));
    }

    void stepLeft() {
        if (at_.column == 1)
            return speech_.playBeep();
        speakScreenChar(reviewChar(--at_.column));
    }

    // For "oi" the last index is 1, which gives column 3. On a blank row npos + 1 wraps to 0,
    // which gives column 1.
    void endOfLine() { at_.column = static_cast<int>(rowText(at_.row).find_last_not_of(' ') + 1) + 1; }

    void visitRow(int row) {
        if (row < 1 || row > screenRows)
            return speech_.playBeep();
        at_ = {1, row};
        runRangeCommand('T', 'L');
    }

    void visitOutermostLetter(bool first) {
        std::optional<Position> found;
        // The whole screen is gone through either way: the first letter found is kept, or else
        // each later one replaces it until the last is left.
        for (int row = 1; row <= screenRows; ++row)
            for (int column = 1; column <= screenColumns; ++column)
                if (text::isAsciiLetter(console_.getScreenChar(column, row)) && !(first && found))
                    found = {column, row};
        if (!found)
            return speech_.playBeep();
        at_ = *found;
        runRangeCommand('T', 'L');
    }

    /// False when only blanks lie between the cursor and that column.
    bool skipBlanks(int lastColumn = screenColumns) {
        while (at_.column <= lastColumn && reviewChar(at_.column) == ' ')
            ++at_.column;
        return at_.column <= lastColumn;
    }

    // Looks at the cell to the left, so it stops on a word's first character. In "um dois", column
    // 6 leads to column 4 and then to column 1, where it beeps.
    void previousWord() {
        while (at_.column > 1 && reviewChar(at_.column - 1) == ' ')
            --at_.column;
        while (at_.column > 1 && reviewChar(at_.column - 1) != ' ')
            --at_.column;
        if (at_.column == 1)
            speech_.playBeep();
        else
            speech_.playClick();
    }

    void nextWord() {
        while (reviewChar(at_.column) != ' ')
            ++at_.column;
        if (skipBlanks())
            return speech_.playClick();
        // The blanks ran to the edge and took the cursor with them, so it goes back to just after
        // the row's text.
        speech_.playBeep();
        endOfLine();
    }

    /// The cells around the cursor that have its colours, up to the delimiters; empty on a delimiter.
    Range fieldBounds() const {
        const auto belongs = [&](int column) {
            return column >= 1 && column <= screenColumns && !isFieldDelimiter(reviewChar(column)) &&
                   console_.getScreenAttr(column, at_.row) == console_.getScreenAttr(at_.column, at_.row);
        };
        Range field{at_, at_};
        // From column 10 this gives 10 to 9, on which readRange beeps and from which leaveField
        // can still step.
        if (!belongs(at_.column))
            return {at_, {at_.column - 1, at_.row}};
        while (belongs(field.start.column - 1))
            --field.start.column;
        while (belongs(field.end.column + 1))
            ++field.end.column;
        return field;
    }

    void leaveField(bool backwards) {
        const auto field = fieldBounds();
        // Steps over the one cell that bounds the field: from a field in columns 5 to 9, Tab goes
        // to 11 and Shift+Tab to 3. A column below 1 is left to keepOnScreen.
        at_.column = backwards ? field.start.column - 2 : field.end.column + 2;
        if (at_.column > screenColumns)
            endOfLine();
        speech_.playClick();
    }

    /// `part` is I (início), F (fim) or else the whole; `unit` is T (tela), L (linha) or C (campo).
    bool runRangeCommand(char part, char unit) {
        Range range{{1, 1}, {screenColumns, screenRows}};
        if (unit == 'L')
            range.start.row = range.end.row = at_.row;
        else if (unit == 'C')
            range = fieldBounds();
        else if (unit != 'T')
            return false;

        if (part == 'I')
            range.end = {unit == 'C' ? std::min(at_.column, range.end.column) : at_.column - 1, at_.row};
        else if (part == 'F')
            range.start = at_;

        const auto before = at_;
        readRange(range);
        // Reading a line or a field leaves the cursor alone; reading the screen takes it along, so
        // the user can go on from where it stopped.
        if (unit != 'T')
            at_ = before;
        return true;
    }

    /// Leaves the cursor at the end of the range, or where a key stopped the reading.
    void readRange(Range range) {
        if (range.start.row == range.end.row && range.end.column < range.start.column)
            return speech_.playBeep();
        for (int row = range.start.row; row <= range.end.row; ++row) {
            at_ = {row == range.start.row ? range.start.column : 1, row};
            readRowUpTo(row == range.end.row ? range.end.column : screenColumns);
            // Returning before the cursor goes to the range's end is what keeps the place where
            // the reading was stopped.
            if (console_.isKeyWaiting())
                return;
            speech_.playClick();
        }
        // The end column is 0 when the screen is read up to a cursor in column 1.
        at_.column = std::max(range.end.column, 1);
        if (at_.column == screenColumns)
            endOfLine();
    }

    void readRowUpTo(int lastColumn) {
        if (!speech_.speechServerActive()) {
            // Word by word, a waiting key is noticed between two words, and the cursor tells how
            // far the reading got.
            while (skipBlanks(lastColumn) && !console_.isKeyWaiting())
                readWordAt(lastColumn);
        } else if (skipBlanks(lastColumn)) {
            // The whole stretch goes out as one phrase and the cursor stays at its start. Columns
            // 5 to 9 are five characters from index 4; skipBlanks has made sure that there is at
            // least one.
            speech_.speakText(text::trimRight(rowText(at_.row).substr(at_.column - 1, lastColumn - at_.column + 1)));
        }
    }

    void readNextWord() {
        if (speech_.speechServerActive() && console_.isKeyWaiting())
            return;
        if (skipBlanks())
            readWordAt(screenColumns);
        // At the row's end the cursor stops after its text; this command does not go on to the
        // next row by itself.
        if (at_.column < screenColumns)
            return;
        speech_.playClick();
        endOfLine();
    }

    /// Reads what begins at the cursor, and moves past it.
    void readWordAt(int lastColumn) {
        console_.moveCursorTo(at_);
        // The first cell is taken whatever it is, so each call moves on and the loop in
        // readRowUpTo comes to an end. A sign right before a word goes with it: "(casa)" is read
        // as "(casa" and ")".
        std::string word(1, reviewChar(at_.column++));
        const auto takeWhile = [&](const auto& belongs) {
            while (at_.column <= lastColumn && belongs(reviewChar(at_.column)))
                word += reviewChar(at_.column++);
        };
        takeWhile(isWordChar);
        if (word.size() == 1) {
            takeWhile([&](char c) { return c == word.front(); });
            speakRun(word);
        } else if (allConsonants(word)) {
            speech_.spellText(word);
        } else {
            speech_.speakText(word);
        }
    }

    /// Three clicks stand for the rest of a long run of one character, such as a ruled line.
    void speakRun(std::string_view run) {
        // Ten dashes give three spoken and three clicks, and so do four.
        speech_.speakText(run.substr(0, longestRunSpoken));
        for (int clicks = run.size() > longestRunSpoken ? 3 : 0; clicks > 0; --clicks)
            speech_.playClick();
    }

    /// False when the user gives up, and then the last search text stays.
    bool askSearchText() {
        speech_.speakText("Qual texto");
        std::string sought;
        // The text is built apart and stored on Enter, so Esc changes nothing. Enter at once
        // stores an empty text, for which searchScreen just beeps twice.
        for (auto key = readKey(); key != Key::Enter; key = readKey()) {
            if (key == Key::Esc)
                return false;
            if (key == Key::Backspace && !sought.empty()) {
                speech_.playPrompt("_DEL");
                speech_.speakCharSound(sought.back());
                sought.pop_back();
            } else if (key.isPrintable()) {
                sought += key.character();
                speech_.speakCharSound(key.character());
            }
        }
        runtime_.widgetMemory.reviewSearchText = sought;
        return true;
    }

    void searchScreen() {
        const auto& sought = runtime_.widgetMemory.reviewSearchText;
        for (int row = at_.row; row <= screenRows && !sought.empty(); ++row) {
            // Index at_.column is the cell after the cursor, so repeating the search finds the
            // next match and not the same one. Each row is searched by itself: a text that runs
            // over two rows isn't found, and the search doesn't go back to the top.
            const auto found = rowText(row).find(sought, row == at_.row ? at_.column : 0);
            if (found != std::string::npos) {
                at_ = {static_cast<int>(found) + 1, row};
                return speech_.playClick();
            }
        }
        beepTwice();
    }

    void gotoRowColumn() {
        speech_.speakText("Entre linha e coluna");
        std::string digits;
        // Takes four keys whatever they are and checks them afterwards. "0512" is row 5, column
        // 12; numbers off the screen are brought back by keepOnScreen.
        while (digits.size() < 4) {
            digits += readKey().character();
            speech_.speakCharSound(digits.back());
        }
        if (!std::ranges::all_of(digits, text::isDigit))
            return beepTwice();
        at_ = {text::leadingInteger(digits.substr(2)), text::leadingInteger(digits.substr(0, 2))};
    }

    Runtime& runtime_;
    Console& console_;
    Speech& speech_;

    /// The review cursor, which may also stand just after the last column.
    Position at_;
};

} // namespace

void reviewScreen(Runtime& runtime) {
    ScreenReview(runtime).run();
}

} // namespace quelmar::runtime
