/*
 * Simulates a desktop whose clock moves only inside wait(). The window, sound and voice objects
 * pass what they get to the desktop, where hear() adds to the transcript and works out when each
 * sound ends. wait() then jumps to the next end of sound, delay or deadline, or runs the next step
 * of the script when nothing else is to come. Steps only queue events or run a test's action; the
 * program gets the events from nextEvent(). The desktop must outlive the objects it hands out, as
 * they refer to it.
 */
#include "tests/support/fake_desktop.h"

#include "runtime/console/keyboard.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>

namespace quelmar::test {
namespace {

using namespace std::chrono_literals;
using runtime::Key;

/// The recordings that `RuntimeFixture` makes hold their own names.
std::string nameOfSound(std::string_view samples) {
    // Samples that start "<a>\x80" give "<a>": the end is the last ">" followed by the byte 0x80,
    // and what comes after it is dropped.
    if (const auto end = samples.rfind(">\x80"); samples.starts_with('<') && end != std::string_view::npos)
        return std::string(samples.substr(0, end + 1));
    if (samples.starts_with("\x80\x70\x60\x50"))
        return "<beep>";
    return samples.size() == 256 ? "<click>" : "<sound>";
}

/// Finds it by trying every key on a real keyboard.
platform::KeyDown pressThatMakes(Key key) {
    const auto held = key.held();
    runtime::Keyboard keyboard({.signal = [](int) {}});
    keyboard.breakKeyEnabled = false;
    // The key's own modifiers are tried first, the other sets only when no code makes the key with
    // those.
    for (const auto modifiers : {held, {held.shift, true, held.alt}, {true, false, false}, {false, true, true}})
        for (int code = '0'; code <= static_cast<int>(platform::VirtualKey::Right); ++code) {
            const platform::KeyDown press{static_cast<platform::VirtualKey>(code), modifiers};
            keyboard.translateKeyDown(press);
            // A press may make no key at all, so the queue is checked before a key is taken from
            // it.
            if (!keyboard.queue().empty() && keyboard.takeKey() == key)
                return press;
        }
    throw std::logic_error("no key makes this code");
}

// Needs the times in rising order, which hear() keeps. A sound that ends exactly now is over: ends
// at 10, 20 and 30 with now at 20 give 1.
int countAfter(const std::deque<platform::Instant>& times, platform::Instant now) {
    return static_cast<int>(times.end() - std::ranges::upper_bound(times, now));
}

} // namespace

class FakeDesktop::FakeWindow final : public platform::Window {
public:
    explicit FakeWindow(FakeDesktop& desktop) : desktop_(desktop) {}

    void present(const platform::Picture& shown) override {
        desktop_.picture = shown;
        ++desktop_.presentCount;
    }
    void setCaption(std::string_view text) override { desktop_.caption = text; }
    bool hasFocus() const override { return desktop_.hasFocus(); }
    bool isManaged() const override { return desktop_.isManaged; }
    // Replaces the test's own hasFocus function, so the window has focus from then on until the
    // test sets another.
    void takeFocus() override {
        desktop_.hasFocus = [] { return true; };
    }
    void setClipboardText(std::string_view text) override { desktop_.clipboard = text; }
    std::string clipboardText() override { return desktop_.clipboard; }
    void showMessageBox(std::string_view text) override { desktop_.messageBoxes.emplace_back(text); }

private:
    FakeDesktop& desktop_;
};

class FakeDesktop::FakeWaveOut final : public platform::WaveOut {
public:
    // A list never moves its elements, so ends_ stays valid when more streams are added. The entry
    // stays in streams_ after this object is gone.
    explicit FakeWaveOut(FakeDesktop& desktop) : desktop_(desktop), ends_(desktop.streams_.emplace_back()) {}

    void write(platform::SoundFormat format, std::string_view samples) override {
        desktop_.played.push_back({format, std::string(samples)});
        // Multiplies before it divides, because 256 / 8000 would be 0 in whole numbers: 256 frames
        // of one byte at 8000 a second last 32,000 microseconds.
        desktop_.hear(nameOfSound(samples), ends_, 1'000'000us * samples.size() / format.bytesPerFrame() / format.rate);
    }
    int blocksQueued() const override { return countAfter(ends_, desktop_.now_); }
    // Forgets the queued ends, so the sound is over at once; the transcript keeps what was
    // written.
    void reset() override { ends_.clear(); }

private:
    FakeDesktop& desktop_;
    EndTimes& ends_;
};

class FakeDesktop::FakeVoice final : public platform::Sapi5Voice {
public:
    explicit FakeVoice(FakeDesktop& desktop) : desktop_(desktop), ends_(desktop.streams_.emplace_back()) {}

    std::vector<std::string> voiceNames() const override { return desktop_.voiceNames; }
    // Records the index even when it is out of range and the answer is false.
    bool setVoice(std::size_t index) override {
        desktop_.chosenVoice = index;
        return index < desktop_.voiceNames.size();
    }
    void setRate(int) override {}
    // Speech lasts 50 ms a byte, so "ana" takes 150 ms of virtual time.
    void speak(std::string_view text) override { desktop_.hear(text, ends_, 50ms * text.size()); }
    void purge() override { ends_.clear(); }
    bool isSpeaking() const override { return countAfter(ends_, desktop_.now_) > 0; }

private:
    FakeDesktop& desktop_;
    EndTimes& ends_;
};

void FakeDesktop::then(std::function<void()> action) {
    script_.push_back({std::move(action)});
}

// The condition is looked at only while this step is at the front of the script, so earlier steps
// still come first.
void FakeDesktop::interruptWhen(std::function<bool()> condition, Key key) {
    script_.push_back({[this, key] { press(key); }, std::move(condition)});
}

// Searches all that was heard since the last takeHeard(), so text from before this step's turn
// also counts.
void FakeDesktop::interruptOnHearing(std::string_view text, Key key) {
    interruptWhen([this, wanted = std::string(text)] { return text::contains(heard_, wanted); }, key);
}

// The delay runs from the moment the step before it ran, or from now if the script is empty: 200
// ms asked for at 1 s on an empty script falls due at 1.2 s.
void FakeDesktop::interruptAfter(std::chrono::milliseconds delay, Key key) {
    if (script_.empty())
        lastStepAt_ = now_;
    interruptWhen([this, delay] { return now_ >= lastStepAt_ + delay; }, key);
    // Kept in the step as well as in its condition, so that nextHappening() can take the clock
    // straight to that time.
    script_.back().delay = delay;
}

std::string FakeDesktop::shownText() const {
    std::string shown;
    for (int row = 0; row < platform::screenRows; ++row) {
        std::string line;
        for (int column = 0; column < platform::screenColumns; ++column)
            line += picture.cells[row * platform::screenColumns + column].character;
        shown += text::concat(text::trimRight(line), "\n");
    }
    return std::string(text::trimRight(shown));
}

std::chrono::milliseconds FakeDesktop::elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_.time_since_epoch());
}

std::unique_ptr<platform::Window> FakeDesktop::openWindow(const platform::WindowOptions& windowOptions) {
    options = windowOptions;
    return std::make_unique<FakeWindow>(*this);
}

std::unique_ptr<platform::WaveOut> FakeDesktop::openWaveOut() {
    return std::make_unique<FakeWaveOut>(*this);
}

std::unique_ptr<platform::Sapi5Voice> FakeDesktop::createSapi5Voice() {
    return std::make_unique<FakeVoice>(*this);
}

std::optional<platform::Event> FakeDesktop::nextEvent() {
    // Runs at most one interruption a call. Its key goes behind the events already queued.
    if (!script_.empty() && script_.front().condition && script_.front().condition())
        runNextStep();
    if (events_.empty())
        return std::nullopt;
    const auto event = events_.front();
    events_.pop_front();
    return event;
}

// Returns at once, with the clock unmoved, when there is an event or the next interruption is due.
// Otherwise it makes one move, and the caller is expected to ask for events and wait again.
void FakeDesktop::wait(std::optional<platform::Instant> deadline, std::optional<platform::Readiness> readiness) {
    const bool isInterruptionNext = !script_.empty() && script_.front().condition;
    if (!events_.empty() || (isInterruptionNext && script_.front().condition()))
        return;
    // A program that keeps waiting with deadlines would run on forever; a virtual day without a
    // step ends it with OutOfKeys.
    const bool isStuck = now_ > lastStepAt_ + 24h;
    if (readiness) {
        // A ready handle leaves the clock alone, and each failed try adds 5 ms. For a silent peer
        // it jumps instead; nextHappening() has a value there because the deadline does.
        if (!platform::isReady(*readiness, 5))
            now_ = deadline && isPeerSilent() ? std::max(now_, *nextHappening(deadline)) : now_ + 5ms;
    } else if (const auto next = nextHappening(deadline); next && !isStuck) {
        // A deadline may already be past, and the clock must not go back.
        now_ = std::max(now_, *next);
    } else if (script_.empty() || isInterruptionNext || isStuck) {
        // With no deadline or sound to come, time can't make an interruption's condition true, so
        // waiting longer would never end.
        throw OutOfKeys(text::convertLatin1ToUtf8(text::concat("out of keys at:\n", shownText(), "\nheard: ", heard_)));
    } else {
        // Reached only with no sound pending and no deadline, which is what keeps ordinary keys
        // from cutting speech short.
        runNextStep();
    }
}

void FakeDesktop::addKeys(Key key) {
    then([this, key] { press(key); });
}

void FakeDesktop::addKeys(std::string_view text) {
    // Each character is a step of its own, so the program must wait anew for each one.
    for (const char character : text)
        addKeys(character);
}

void FakeDesktop::press(Key key) {
    if (key.isSpecial())
        send(pressThatMakes(key));
    else
        send(platform::Typed{key.character(), key.held()});
}

void FakeDesktop::runNextStep() {
    // The step leaves the queue before its action runs, because the action may itself add steps or
    // look at the script.
    const auto step = std::move(script_.front());
    script_.pop_front();
    lastStepAt_ = now_;
    step.action();
}

void FakeDesktop::hear(std::string_view text, EndTimes& stream, std::chrono::microseconds duration) {
    heard_ += text::concat(heard_.empty() ? "" : "|", text);
    // A sound starts when the one before it on the same stream ends, or now if that is over. At
    // 100, a sound of 50 ends at 200 after one that ends at 150, but at 150 after one that ended
    // at 80.
    stream.push_back(std::max(now_, stream.empty() ? now_ : stream.back()) + duration);
    if (onHearing)
        onHearing();
}

// Gives the earliest of the deadline, the next end of sound on each stream and the front step's
// delay, or nothing if there are none. Ends that are not after now are dropped first, so they
// can't hold the clock in place.
std::optional<platform::Instant> FakeDesktop::nextHappening(std::optional<platform::Instant> deadline) {
    const auto consider = [&](platform::Instant time) { deadline = std::min(deadline.value_or(time), time); };
    for (auto& ends : streams_) {
        ends.erase(ends.begin(), std::ranges::upper_bound(ends, now_));
        if (!ends.empty())
            consider(ends.front());
    }
    if (!script_.empty() && script_.front().delay > 0ms)
        consider(lastStepAt_ + script_.front().delay);
    return deadline;
}

Result<platform::ProcessId> FakeDesktop::start(const Command& words, const std::string& directory) {
    // Failed starts are recorded too and use up a number: after one failure, the next program gets
    // id 2.
    started.push_back(words);
    startedIn = directory;
    if (const auto outcome = onStart(words); !outcome)
        return outcome.error();
    return static_cast<platform::ProcessId>(started.size());
}

Result<platform::ProcessId> FakeDesktop::open(const std::string& target, const std::string& directory) {
    return start({"open", target}, directory);
}

} // namespace quelmar::test
