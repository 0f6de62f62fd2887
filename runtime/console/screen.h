#pragma once

#include "platform/window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quelmar::runtime {

using platform::screenColumns;
using platform::screenRows;

enum class Colour : std::uint8_t {
    // clang-format off
    Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
    DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
    // clang-format on
};

struct Attribute {
    Colour text = Colour::White;
    Colour background = Colour::Black;

    bool operator==(const Attribute&) const = default;
};

/// Columns and rows count from 1.
struct Position {
    int column = 1;
    int row = 1;

    bool operator==(const Position&) const = default;
};

/// 80 columns by 25 rows of characters and colours, with a cursor. No operation reaches outside them.
class Screen {
public:
    struct Cell {
        char character = ' ';
        Attribute attribute;

        bool operator==(const Cell&) const = default;
    };
    using Cells = std::array<Cell, screenColumns * screenRows>;

    /// With `coloursFixed`, the attribute never changes. `ringBell` is what writing a BEL does.
    Screen(Attribute attribute, bool coloursFixed, std::function<void()> ringBell);

    /// Writes at the cursor, wrapping and scrolling. Of the control characters, BEL, BS, LF and CR act, and the
    /// others are ignored. After the last column, the wrap waits for the next printable character.
    void writeChars(std::string_view text);
    void writeChar(char character);

    /// A position outside the screen is taken as the nearest one inside.
    void moveCursorTo(int column, int row);
    void moveCursorTo(Position position) { moveCursorTo(position.column, position.row); }
    Position cursor() const { return cursor_; }

    /// 81 while a wrap is waiting.
    int getCursorColumn() const { return cursor_.column; }
    int getCursorRow() const { return cursor_.row; }

    void clearScreen();
    void clearToLineEnd();

    Attribute textAttribute() const { return attribute_; }
    void setTextAttribute(Attribute attribute);
    void setTextColor(Colour colour) { setTextAttribute({colour, attribute_.background}); }
    void setBackgroundColor(Colour colour) { setTextAttribute({attribute_.text, colour}); }

    /// Outside the screen there are blanks, black on black.
    char getScreenChar(int column, int row) const { return cellAt({column, row}).character; }
    Attribute getScreenAttr(int column, int row) const { return cellAt({column, row}).attribute; }
    Cell cellAt(Position position) const;

    /// Puts a cell back without moving the cursor.
    void setCell(Position position, Cell cell);

    const Cells& cells() const { return cells_; }

private:
    void newLine();

    Cells cells_;
    Position cursor_;
    Attribute attribute_;
    bool coloursFixed_;
    std::function<void()> ringBell_;
};

/// Puts the screen's colours back as they were when it goes out of scope.
class [[nodiscard]] ColourScope {
public:
    explicit ColourScope(Screen& screen) : screen_(screen), attribute_(screen.textAttribute()) {}
    ColourScope(Screen& screen, Colour background) : ColourScope(screen) { screen.setBackgroundColor(background); }
    ColourScope(const ColourScope&) = delete;
    ~ColourScope() { screen_.setTextAttribute(attribute_); }

private:
    Screen& screen_;
    Attribute attribute_;
};

} // namespace quelmar::runtime
