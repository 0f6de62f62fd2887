#pragma once

#include "platform/events.h"
#include "text/latin1.h"

namespace quelmar::runtime {

/// A key in the family's codes: a typed character is its own byte, and a special key has a code of its own.
class Key {
    static constexpr int special = 0x100;

public:
    // clang-format off
    enum Code : int {
        None = 0,
        CtrlA, CtrlB, CtrlC, CtrlD, CtrlE, CtrlF, CtrlG, Backspace, Tab, CtrlEnter, CtrlK, CtrlL, Enter,
        CtrlN, CtrlO, CtrlP, CtrlQ, CtrlR, CtrlS, CtrlT, CtrlU, CtrlV, CtrlW, CtrlX, CtrlY, CtrlZ,
        Esc, CtrlBackslash,
        CtrlBackspace = 127,

        AltQ = special | 16, AltW, AltE,
        F1 = special | 59, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
        Home = special | 71, Up, PageUp,
        Left = special | 75,
        Right = special | 77,
        End = special | 79, Down, PageDown, Insert, Delete,
        CtrlF1 = special | 94, CtrlF2, CtrlF3, CtrlF4, CtrlF5, CtrlF6, CtrlF7, CtrlF8, CtrlF9, CtrlF10, CtrlF11, CtrlF12,
        CtrlUp = special | 113, CtrlDown, CtrlLeft, CtrlRight, CtrlEnd, CtrlPageDown, CtrlHome,
        Alt1 = special | 120,
        Alt0 = special | 129,
        CtrlPageUp = special | 132,
        ShiftInsert = special | 254, CtrlInsert,
    };
    // clang-format on

    constexpr Key(Code code = None, platform::Modifiers held = {}) : code_(code), held_(held) {}
    constexpr Key(char character, platform::Modifiers held = {}) : code_(text::codeOf(character)), held_(held) {}

    static constexpr Key fromSpecialCode(int code) { return static_cast<Code>(special | code); }

    /// For a `switch`: a `Code`, or a character from 0 to 255.
    constexpr int code() const { return code_; }

    constexpr bool isSpecial() const { return (code_ & special) != 0; }
    constexpr bool isPrintable() const { return !isSpecial() && code_ >= ' '; }
    constexpr bool isUpOrDown() const { return code_ == Up || code_ == Down; }

    /// Alt+Q, Alt+W and Alt+E are how some keyboards announce an AltGr character: the next key is the one meant.
    constexpr bool isPrefix() const { return code_ >= AltQ && code_ <= AltE; }

    /// What it types; zero for a special key.
    constexpr char character() const { return isSpecial() ? '\0' : static_cast<char>(code_); }

    /// Only a to z change.
    constexpr Key upperCased() const { return isSpecial() ? *this : Key(text::upperCaseAscii(character()), held_); }

    /// What was held down when the key was pressed.
    constexpr platform::Modifiers held() const { return held_; }
    constexpr Key holding(platform::Modifiers held) const { return {static_cast<Code>(code_), held}; }

    /// What was held doesn't count.
    friend constexpr bool operator==(Key a, Key b) { return a.code_ == b.code_; }

private:
    int code_;
    platform::Modifiers held_;
};

} // namespace quelmar::runtime
