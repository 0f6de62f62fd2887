#pragma once

#include "platform/events.h"
#include "runtime/console/braille.h"
#include "runtime/console/key.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace quelmar::runtime {

/// Turns the window's key events into the queue of keys that the program reads.
class Keyboard {
public:
    /// What the keyboard asks of the rest of the console.
    struct Actions {
        std::function<void(int hertz)> signal; ///< tells a change of the Braille mode
        std::function<void()> endProgram;      ///< Ctrl+Break
    };

    explicit Keyboard(Actions actions) : actions_(std::move(actions)) {}

    void translateKeyDown(const platform::KeyDown& press);
    void translateKeyUp(const platform::KeyUp& release);
    void queueCharKey(const platform::Typed& typed);

    /// The queue has room for 64 bytes, and a special key takes two. A key that doesn't fit is dropped.
    void pushKey(Key key);
    Key takeKey();
    const std::deque<Key>& queue() const { return queue_; }

    /// How many keys have been pressed since the start, read or not.
    std::size_t pressCount() const { return pressCount_; }

    /// The number of the press that the first waiting key came from, counting from 1: one more than `pressCount` when
    /// none waits.
    std::size_t firstWaitingPress() const { return queue_.empty() ? pressCount_ + 1 : pressNumbers_.front(); }

    /// Drops the waiting keys pressed before `press` and that one, and keeps those pressed after it.
    void dropKeysPressedUpTo(std::size_t press);

    void setBrailleMode(BrailleMode mode);

    /// While it is on, Ctrl+Break ends the program, and F10 and most Alt keys belong to the desktop.
    bool breakKeyEnabled = true;

private:
    bool takeAltKey(const platform::KeyDown& press);

    Actions actions_;
    std::deque<Key> queue_;
    std::deque<std::size_t> pressNumbers_; ///< of the keys in the queue
    std::size_t pressCount_ = 0;
    BrailleMode brailleMode_ = BrailleMode::Off;
    BrailleChords chords_;
};

} // namespace quelmar::runtime
