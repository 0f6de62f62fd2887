#pragma once

#include <variant>

namespace quelmar::platform {

/// A key of the keyboard, whatever it types. The space bar, the digits and the letters have the codes of ' ', '0' to
/// '9' and 'A' to 'Z'.
enum class VirtualKey {
    Other = 0,
    Space = ' ',
    // clang-format off
    F1 = 256, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right,
    // clang-format on
    Break,
};

/// AltGr types characters, and is none of these.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct KeyDown {
    VirtualKey key;
    Modifiers held;
};

struct KeyUp {
    VirtualKey key;
    Modifiers held;
};

/// A Latin-1 character, after the `KeyDown` that made it. Enter, Tab, Esc, Backspace and Ctrl+letter type too.
struct Typed {
    char character;
    Modifiers held;
};

/// The user closed the window.
struct CloseRequest {};

/// The system asks the program to end.
struct QuitRequest {};

using Event = std::variant<KeyDown, KeyUp, Typed, CloseRequest, QuitRequest>;

} // namespace quelmar::platform
