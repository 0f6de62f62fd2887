/*
 * Text becomes cells at the cursor: `writeChars` feeds `writeChar`, which stores printable
 * characters and leaves line ends to `newLine`, where scrolling happens. The cursor's row stays on
 * the screen, but its column may stand one past the last until the next printable character wraps.
 * Cells keep the attribute they were written with, so a later colour change affects new output
 * only.
 */
#include "runtime/console/screen.h"

#include "text/latin1.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

// Column 1 of row 1 gives 0, and column 80 of row 25 gives 1999.
int indexOf(Position position) {
    return (position.row - 1) * screenColumns + position.column - 1;
}

bool isOnScreen(Position position) {
    return position.column >= 1 && position.column <= screenColumns && position.row >= 1 && position.row <= screenRows;
}

} // namespace

Screen::Screen(Attribute attribute, bool coloursFixed, std::function<void()> ringBell)
    : attribute_(attribute), coloursFixed_(coloursFixed), ringBell_(std::move(ringBell)) {
    clearScreen();
}

void Screen::writeChars(std::string_view text) {
    for (const char character : text)
        writeChar(character);
}

void Screen::writeChar(char character) {
    if (text::codeOf(character) >= ' ') {
        if (cursor_.column > screenColumns)
            newLine();
        setCell(cursor_, {character, attribute_});
        ++cursor_.column;
    } else if (character == '\n') {
        newLine();
    } else if (character == '\r') {
        cursor_.column = 1;
    } else if (character == '\b' && cursor_.column > 1) {
        // From column 81 this steps back to 80 and blanks the last character of the line.
        --cursor_.column;
        setCell(cursor_, {' ', attribute_});
    } else if (character == '\a') {
        ringBell_();
    }
}

void Screen::moveCursorTo(int column, int row) {
    cursor_ = {std::clamp(column, 1, screenColumns), std::clamp(row, 1, screenRows)};
}

void Screen::clearScreen() {
    cells_.fill({' ', attribute_});
    cursor_ = {};
}

void Screen::clearToLineEnd() {
    // While a wrap waits at column 81, both ends of the range are equal and nothing is blanked.
    std::fill(cells_.begin() + indexOf(cursor_), cells_.begin() + cursor_.row * screenColumns, Cell{' ', attribute_});
}

void Screen::setTextAttribute(Attribute attribute) {
    if (!coloursFixed_)
        attribute_ = attribute;
}

Screen::Cell Screen::cellAt(Position position) const {
    return isOnScreen(position) ? cells_[indexOf(position)] : Cell{' ', {Colour::Black, Colour::Black}};
}

void Screen::setCell(Position position, Cell cell) {
    if (isOnScreen(position))
        cells_[indexOf(position)] = cell;
}

void Screen::newLine() {
    cursor_.column = 1;
    if (cursor_.row < screenRows) {
        ++cursor_.row;
        return;
    }
    std::shift_left(cells_.begin(), cells_.end(), screenColumns);
    // The shift leaves the last row to be blanked, which works because the cursor is already at
    // its first column.
    clearToLineEnd();
}

} // namespace quelmar::runtime
