/*
 * Keeps drawing within the screen: areas are cut to fit, text ends with its row, and room for more
 * rows is made by scrolling.
 */
#include "runtime/widgets/drawing.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {

Area Area::onScreen() const {
    const int firstColumn = std::clamp(left, 1, screenColumns);
    const int firstRow = std::clamp(top, 1, screenRows);
    // The far edges are clamped against the near ones, so these must be settled first.
    return {firstColumn, firstRow, std::clamp(right, firstColumn, screenColumns),
            std::clamp(bottom, firstRow, screenRows)};
}

void writeWithinRow(Screen& screen, std::string_view text) {
    screen.writeChars(text::blankControls(text.substr(0, screenColumns + 1 - screen.getCursorColumn())));
}

void reserveLines(Screen& screen, int count) {
    const int column = screen.getCursorColumn();
    for (int line = 0; line < count; ++line)
        screen.writeChar('\n');
    // Counting back from the new row also holds after scrolling, when the text has moved up as
    // well.
    screen.moveCursorTo(column, screen.getCursorRow() - count);
}

} // namespace quelmar::runtime
