#pragma once

#include "platform/desktop.h"
#include "runtime/console/console_settings.h"
#include "runtime/console/keyboard.h"
#include "runtime/console/screen.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quelmar::runtime {

/// Thrown to end the program, so that every destructor runs on the way to `main`. Whatever waits or looks for a key
/// may throw it, since the user can close the window at any time.
struct ProgramEnd {
    int exitCode;
};

/// The screen in its window, with the keyboard, the clipboard and the clock. Every wait of the program is one of
/// these, so the window is always repainted and keys are always taken in.
class Console : public Screen {
public:
    Console(platform::Desktop& desktop, const ConsoleSettings& settings);
    Console(const Console&) = delete;

    /// Writes texts at the cursor, one after another.
    template <typename... Texts>
    void write(const Texts&... texts) {
        (writeChars(texts), ...);
        refreshWhileBusy();
    }

    template <typename... Texts>
    void writeLine(const Texts&... texts) {
        write(texts..., "\n");
    }

    /// The key stays queued.
    bool isKeyWaiting();

    /// This very key is in the queue, whatever was typed before it. It stays there.
    bool isKeyWaiting(Key key);

    /// Waits for a key, showing the caret meanwhile.
    Key readKey();

    /// The same, but none when the deadline passes first.
    std::optional<Key> readKeyBefore(platform::Instant deadline);
    void pushKey(Key key) { keyboard_.pushKey(key); }
    void flushKeyboard();

    /// A line typed without speech, for when there is no voice.
    std::string readConsoleLine();

    /// Takes in the window's events. A long job calls it, or `isKeyWaiting`, as it goes.
    void pumpMessages();

    /// Blocks until something happens that a caller may be waiting for (a key, the end of a sound, a change of focus,
    /// the deadline, the handle being ready), and takes in the events. Callers test their condition and call it again.
    void waitMessage(std::optional<platform::Instant> deadline = {}, std::optional<platform::Readiness> readiness = {});

    /// Waits all of that time, whatever is pressed.
    void delayMs(int milliseconds);

    /// True as soon as a key waits, false when the time has passed without one.
    bool waitForKey(std::chrono::milliseconds atMost);

    enum class HandleWait { Ready, Cancelled, TimedOut };

    /// Until the handle is ready, an Esc waits (`Cancelled`) or `atMost` has passed. All keys stay queued.
    HandleWait waitFor(platform::Readiness readiness, std::optional<std::chrono::milliseconds> atMost = {});

    platform::Instant now() const { return desktop_.now(); }
    platform::Timestamp calendarTime() const { return desktop_.calendarTime(); }
    platform::LocalTime localTime() const { return platform::toLocalTime(calendarTime()); }

    void setWindowTitle(std::string_view title);
    void copyToClipboard(std::string_view text) { window_->setClipboardText(text); }

    /// At most so many characters of the clipboard's text.
    std::string pasteFromClipboard(std::size_t maxLength) { return window_->clipboardText().substr(0, maxLength); }

    /// Ends the program normally.
    [[noreturn]] void closeTextWindow();

    platform::Window& window() { return *window_; }
    Keyboard& keyboard() { return keyboard_; }

private:
    /// What decides how the window looks.
    struct View {
        Cells cells;
        std::optional<Position> caret;
    };

    [[noreturn]] void endProgram();
    void handle(const platform::Event& event);
    void playTone(int hertz);
    void refreshWhileBusy();
    std::optional<Position> caret() const;
    bool isWindowStale() const;
    void present();

    platform::Desktop& desktop_;
    ConsoleSettings settings_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::WaveOut> tones_;
    Keyboard keyboard_;
    bool waitingForKey_ = false;
    std::optional<View> shown_;
    platform::Instant nextFrame_;
    platform::Instant busySince_;
    std::size_t pressesAtLastWait_ = 0;
};

} // namespace quelmar::runtime
