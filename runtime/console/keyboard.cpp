/*
 * Key presses and typed characters reach the queue by separate routes: `translateKeyDown` handles
 * special keys and Alt combinations, and `queueCharKey` takes characters. Both end in `pushKey`,
 * and so do the characters that `translateKeyUp` gets from finished chords. `queue_` and
 * `pressNumbers_` run in parallel, one press number for each waiting key, so they must grow and
 * shrink together. While a Braille mode is on, chords supply letters and blanks, and the typed
 * ones are swallowed.
 */
#include "runtime/console/keyboard.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

using platform::VirtualKey;

// Enough for 64 characters or 32 special keys.
constexpr std::size_t queueBytes = 64;

struct SpecialKey {
    VirtualKey key;
    Key plain;
    Key withCtrl;
};

constexpr SpecialKey specialKeyTable[] = {
    {VirtualKey::F1, Key::F1, Key::CtrlF1},
    {VirtualKey::F2, Key::F2, Key::CtrlF2},
    {VirtualKey::F3, Key::F3, Key::CtrlF3},
    {VirtualKey::F4, Key::F4, Key::CtrlF4},
    {VirtualKey::F5, Key::F5, Key::CtrlF5},
    {VirtualKey::F6, Key::F6, Key::CtrlF6},
    {VirtualKey::F7, Key::F7, Key::CtrlF7},
    {VirtualKey::F8, Key::F8, Key::CtrlF8},
    {VirtualKey::F9, Key::F9, Key::CtrlF9},
    {VirtualKey::F10, Key::F10, Key::CtrlF10},
    {VirtualKey::F11, Key::F11, Key::CtrlF11},
    {VirtualKey::F12, Key::F12, Key::CtrlF12},
    {VirtualKey::Insert, Key::Insert, Key::CtrlInsert},
    {VirtualKey::Delete, Key::Delete, Key::Delete},
    {VirtualKey::Home, Key::Home, Key::CtrlHome},
    {VirtualKey::End, Key::End, Key::CtrlEnd},
    {VirtualKey::PageUp, Key::PageUp, Key::CtrlPageUp},
    {VirtualKey::PageDown, Key::PageDown, Key::CtrlPageDown},
    {VirtualKey::Up, Key::Up, Key::CtrlUp},
    {VirtualKey::Down, Key::Down, Key::CtrlDown},
    {VirtualKey::Left, Key::Left, Key::CtrlLeft},
    {VirtualKey::Right, Key::Right, Key::CtrlRight},
};

// Indexed from A. Q is entry 16 and holds 16, which makes `Key::AltQ`; W holds 17 and E 18, so
// these three come out as prefix keys.
constexpr int altLetterCodes[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Indexed by digit, so 0 stands first: 129 makes `Key::Alt0`, and 120 makes `Key::Alt1`.
constexpr int altDigitCodes[] = {129, 120, 121, 122, 123, 124, 125, 126, 127, 128};

// Ctrl exempts a press, so that Ctrl+Alt+F11 and Ctrl+Alt+F12 still reach `takeAltKey` while
// `breakKeyEnabled` is on.
bool isSystemKey(const platform::KeyDown& press) {
    if (press.held.ctrl || press.key == VirtualKey::Left || press.key == VirtualKey::Right)
        return false;
    return press.held.alt || press.key == VirtualKey::F10;
}

std::size_t bytesOf(Key key) {
    return key.isSpecial() ? 2 : 1;
}

} // namespace

void Keyboard::translateKeyDown(const platform::KeyDown& press) {
    // A dot key types nothing until its chord ends. With Ctrl or Alt, it is a command as in any other mode.
    if (brailleMode_ != BrailleMode::Off && chords_.keyDown(press))
        return;
    if (breakKeyEnabled && isSystemKey(press))
        return;
    if (breakKeyEnabled && press.key == VirtualKey::Break && press.held.ctrl)
        return actions_.endProgram();
    // An Alt key that isn't taken goes on to the table: with `breakKeyEnabled` off, Alt+F1 is
    // queued as F1, with Alt recorded in what was held.
    if (press.held.alt && takeAltKey(press))
        return;

    const auto* row = std::ranges::find(specialKeyTable, press.key, &SpecialKey::key);
    if (row == std::end(specialKeyTable))
        return;
    // Insert alone has a code for Shift, and Ctrl wins over it: Ctrl+Shift+Insert gives
    // `CtrlInsert`.
    const Key plain = press.held.shift && row->plain == Key::Insert ? Key::ShiftInsert : row->plain;
    pushKey((press.held.ctrl ? row->withCtrl : plain).holding(press.held));
}

bool Keyboard::takeAltKey(const platform::KeyDown& press) {
    const auto code = static_cast<int>(press.key);
    if (press.held.ctrl && press.key == VirtualKey::F12)
        setBrailleMode(BrailleMode::Off);
    else if (press.held.ctrl && press.key == VirtualKey::F11)
        setBrailleMode(brailleModeOf(static_cast<int>(brailleMode_) + 1));
    else if (code >= 'A' && code <= 'Z')
        pushKey(Key::fromSpecialCode(altLetterCodes[code - 'A']).holding(press.held));
    else if (code >= '0' && code <= '9')
        pushKey(Key::fromSpecialCode(altDigitCodes[code - '0']).holding(press.held));
    else
        return false;
    return true;
}

void Keyboard::translateKeyUp(const platform::KeyUp& release) {
    if (brailleMode_ == BrailleMode::Off)
        return;
    if (const auto character = chords_.brailleKeyUp(release, brailleMode_))
        pushKey(*character);
}

void Keyboard::queueCharKey(const platform::Typed& typed) {
    // Digits, punctuation and control characters still pass in a Braille mode.
    if (brailleMode_ != BrailleMode::Off && (typed.character == ' ' || text::isAsciiLetter(typed.character)))
        return;
    Key key = typed.character;
    // The comparison looks at the code alone, so 8 becomes 127 here, and below 13 becomes 10, when
    // Ctrl is held.
    if (typed.held.ctrl && key == Key::Backspace)
        key = Key::CtrlBackspace;
    else if (typed.held.ctrl && key == Key::Enter)
        key = Key::CtrlEnter;
    pushKey(key.holding(typed.held));
}

void Keyboard::pushKey(Key key) {
    // Counted before the room is checked, so that code comparing `pressCount` notices a key even
    // when a full queue drops it.
    ++pressCount_;
    auto bytes = bytesOf(key);
    for (const auto queued : queue_)
        bytes += bytesOf(queued);
    // With 63 bytes waiting, a special key would make 65 and is dropped, but a character makes 64
    // and still fits.
    if (bytes <= queueBytes) {
        queue_.push_back(key);
        pressNumbers_.push_back(pressCount_);
    }
}

// The queue must not be empty: `front` and `pop_front` have no defined result then.
Key Keyboard::takeKey() {
    const auto key = queue_.front();
    queue_.pop_front();
    pressNumbers_.pop_front();
    return key;
}

void Keyboard::dropKeysPressedUpTo(std::size_t press) {
    // Press numbers rise along the queue, so the loop can stop at the first later one: of 5, 6 and
    // 8, dropping up to 6 leaves 8.
    while (!queue_.empty() && firstWaitingPress() <= press)
        takeKey();
}

void Keyboard::setBrailleMode(BrailleMode mode) {
    if (mode != BrailleMode::Off) {
        actions_.signal(800);
        actions_.signal(mode == BrailleMode::Chords ? 1600 : 400);
    } else if (brailleMode_ != BrailleMode::Off) {
        // Half a chord must not carry over to the next time a mode is turned on. Turning off what
        // is already off gives no signal.
        chords_ = {};
        actions_.signal(100);
    }
    brailleMode_ = mode;
}

} // namespace quelmar::runtime
