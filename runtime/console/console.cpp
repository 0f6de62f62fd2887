/*
 * Joins the text screen, the keyboard and the window in one event loop. `pumpMessages` passes each
 * event to `handle`: keys go to the keyboard, and a request to close throws `ProgramEnd` out of
 * whatever was waiting. The waiting methods are loops around `waitMessage`, which may return
 * early, so they test their own condition each time. Repaints are at least 16 ms apart, by
 * `nextFrame_`, and are left out when neither the cells nor the caret have changed.
 */
#include "runtime/console/console.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;

constexpr auto frameTime = 16ms;
constexpr int bellHertz = 880;
constexpr std::size_t longestTitle = 140;
constexpr std::size_t longestTypedLine = 126;

/// A square wave, just long enough for its pitch to be heard.
std::string buildTone(int hertz, platform::SoundFormat format) {
    // One byte a sample, so the format has to be 8-bit mono. At 11025 Hz this makes 551 samples,
    // or 50 ms.
    std::string samples(format.rate / 20, '\0');
    // The quotient counts half periods, so 880 Hz first flips at sample 7. The levels 96 and 160
    // lie 32 to either side of 128, the middle of unsigned samples.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<char>(i * 2 * hertz / format.rate % 2 == 0 ? 96 : 160);
    return samples;
}

} // namespace

// The bell given to `Screen` uses `tones_`, which is built only after the base class, so it
// mustn't ring while `Screen` is being constructed.
Console::Console(platform::Desktop& desktop, const ConsoleSettings& settings)
    : Screen(settings.attribute, settings.coloursFixed, [this] { playTone(bellHertz); }), desktop_(desktop),
      settings_(settings), window_(desktop.openWindow(settings.window)), tones_(desktop.openWaveOut()),
      keyboard_({.signal = [this](int hertz) { playTone(hertz); }, .endProgram = [this] { endProgram(); }}) {
    keyboard_.setBrailleMode(settings.brailleMode);
}

bool Console::isKeyWaiting() {
    pumpMessages();
    return !keyboard_.queue().empty();
}

bool Console::isKeyWaiting(Key key) {
    pumpMessages();
    return std::ranges::find(keyboard_.queue(), key) != keyboard_.queue().end();
}

Key Console::readKey() {
    waitingForKey_ = true;
    while (keyboard_.queue().empty())
        waitMessage();
    waitingForKey_ = false;
    return keyboard_.takeKey();
}

std::optional<Key> Console::readKeyBefore(platform::Instant deadline) {
    waitingForKey_ = true;
    while (keyboard_.queue().empty() && now() < deadline)
        waitMessage(deadline);
    waitingForKey_ = false;
    // Looks at the queue, not the clock, since a key may have come in with the very wait that
    // reached the deadline.
    if (keyboard_.queue().empty())
        return std::nullopt;
    return keyboard_.takeKey();
}

void Console::flushKeyboard() {
    while (isKeyWaiting())
        keyboard_.takeKey();
}

std::string Console::readConsoleLine() {
    std::string line;
    for (auto key = readKey(); key != Key::Enter; key = readKey()) {
        if (key == Key::Backspace && !line.empty())
            line.pop_back();
        else if (key.isPrintable() && line.size() < longestTypedLine)
            line += key.character();
        else
            continue;
        // Reached only when the line has changed: ignored keys, and characters beyond the 126th,
        // are not echoed.
        writeChar(key.character());
    }
    writeLine();
    return line;
}

void Console::pumpMessages() {
    while (const auto event = desktop_.nextEvent())
        handle(*event);
    refreshWhileBusy();
}

void Console::waitMessage(std::optional<platform::Instant> deadline, std::optional<platform::Readiness> readiness) {
    // A key may have been taken in since the caller last looked for one.
    if (pressesAtLastWait_ == keyboard_.pressCount()) {
        // Draws at once when a frame is due. Otherwise a change that isn't shown yet pulls the
        // deadline forward to the next frame, so that it doesn't stay hidden while the program
        // sleeps.
        if (now() >= nextFrame_)
            present();
        else if (isWindowStale())
            deadline = std::min(deadline.value_or(nextFrame_), nextFrame_);
        desktop_.wait(deadline, readiness);
        busySince_ = now();
    }
    pumpMessages();
    // Counted after the pump, as the caller looks at those keys next. A press taken in by some
    // later pump makes the counts differ, and the next call then returns without sleeping.
    pressesAtLastWait_ = keyboard_.pressCount();
}

void Console::delayMs(int milliseconds) {
    // The end is fixed beforehand because a wait can return early. Even 0 ms takes in the events
    // once.
    const auto deadline = now() + std::chrono::milliseconds(milliseconds);
    do
        waitMessage(deadline);
    while (now() < deadline);
}

bool Console::waitForKey(std::chrono::milliseconds atMost) {
    const auto deadline = now() + atMost;
    while (!isKeyWaiting() && now() < deadline)
        waitMessage(deadline);
    return !keyboard_.queue().empty();
}

Console::HandleWait Console::waitFor(platform::Readiness readiness, std::optional<std::chrono::milliseconds> atMost) {
    const auto deadline = atMost ? std::optional(now() + *atMost) : std::nullopt;
    // Esc is tested before readiness, and readiness before the time limit, so an `atMost` of 0
    // polls once without sleeping.
    while (!isKeyWaiting(Key::Esc)) {
        if (platform::isReady(readiness))
            return HandleWait::Ready;
        if (deadline && now() >= *deadline)
            return HandleWait::TimedOut;
        waitMessage(deadline, readiness);
    }
    return HandleWait::Cancelled;
}

void Console::setWindowTitle(std::string_view title) {
    title = text::trim(title);
    window_->setCaption(text::concat(title.substr(0, longestTitle), title.size() > longestTitle ? "..." : ""));
}

void Console::closeTextWindow() {
    throw ProgramEnd{0};
}

void Console::endProgram() {
    setWindowTitle("Programa terminado");
    throw ProgramEnd{255};
}

// Any kind of event not named here ends the program with code 255, so a new kind needs its own
// branch before the last `else`.
void Console::handle(const platform::Event& event) {
    if (const auto* press = std::get_if<platform::KeyDown>(&event))
        keyboard_.translateKeyDown(*press);
    else if (const auto* release = std::get_if<platform::KeyUp>(&event))
        keyboard_.translateKeyUp(*release);
    else if (const auto* typed = std::get_if<platform::Typed>(&event))
        keyboard_.queueCharKey(*typed);
    else if (std::holds_alternative<platform::CloseRequest>(event))
        closeTextWindow();
    else
        endProgram();
}

void Console::playTone(int hertz) {
    // A text full of BELs must not ring for minutes.
    if (constexpr platform::SoundFormat format; tones_->blocksQueued() < 2)
        tones_->write(format, buildTone(hertz, format));
}

/// What is drawn quickly is shown whole, at the next wait.
void Console::refreshWhileBusy() {
    // If the last wait ended at 100 ms and the next frame was due at 90 ms, output repaints the
    // window from 116 ms on.
    if (now() >= std::max(nextFrame_, busySince_ + frameTime))
        present();
}

std::optional<Position> Console::caret() const {
    if (!waitingForKey_ || !window_->hasFocus())
        return std::nullopt;
    // A column of 81 is drawn at 80. Without the limit `present` would mark the first cell of the
    // next row, or one beyond the grid.
    return Position{std::min(getCursorColumn(), screenColumns), getCursorRow()};
}

bool Console::isWindowStale() const {
    return !shown_ || shown_->caret != caret() || shown_->cells != cells();
}

void Console::present() {
    if (!isWindowStale())
        return;
    shown_ = View{cells(), caret()};
    platform::Picture picture;
    std::ranges::transform(cells(), picture.cells.begin(), [this](const Cell& cell) {
        return platform::Picture::Cell{cell.character, settings_.paletteColour(cell.attribute.text),
                                       settings_.paletteColour(cell.attribute.background)};
    });
    // Rows and columns count from 1: row 2, column 5 is cell 1 * 80 + 4 = 84.
    if (const auto at = shown_->caret)
        picture.cells[(at->row - 1) * screenColumns + at->column - 1].hasCaret = true;
    window_->present(picture);
    nextFrame_ = now() + frameTime;
}

} // namespace quelmar::runtime
