#pragma once

#include "runtime/console/screen.h"

#include <string_view>

namespace quelmar::runtime {

/// A rectangle of the screen, its edges included.
struct Area {
    int left = 1;
    int top = 1;
    int right = screenColumns;
    int bottom = screenRows;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }

    /// At least one cell, and none outside the screen.
    Area onScreen() const;
};

/// Writes at the cursor and stays on its row: what doesn't fit is left out, and control characters show as blanks.
void writeWithinRow(Screen& screen, std::string_view text);

/// Makes so many empty rows below the cursor, scrolling if need be. The cursor stays with its text.
void reserveLines(Screen& screen, int count);

/// Puts the cells, the colours and the cursor back as they were when it goes out of scope.
class [[nodiscard]] SavedScreen {
public:
    explicit SavedScreen(Screen& screen) : screen_(screen), saved_(screen) {}
    SavedScreen(const SavedScreen&) = delete;
    ~SavedScreen() { screen_ = std::move(saved_); }

private:
    Screen& screen_;
    Screen saved_;
};

} // namespace quelmar::runtime
