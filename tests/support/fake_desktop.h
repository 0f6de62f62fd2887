#pragma once

#include "platform/desktop.h"
#include "runtime/console/key.h"

#include <deque>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar::test {

/// The program waits for a key that the test's script doesn't have.
struct OutOfKeys : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A desktop with a virtual clock, a scripted user and a transcript of what that user hears.
///
/// The script is one queue of steps. An ordinary key is pressed only when all sound has ended and the program waits
/// for a key with no time limit, so it never cuts speech short.
class FakeDesktop final : public platform::Desktop, private platform::Shell {
public:
    using Command = std::vector<std::string>;

    /// Keys, characters and Latin-1 texts: `type("ana", Key::Enter, 's')`.
    template <typename... Keys>
    void type(const Keys&... keys) {
        (addKeys(keys), ...);
    }

    /// Runs when the program waits for the next key: the moment to look at the screen, or to change a file.
    void then(std::function<void()> action);

    /// These keys are pressed whatever the program is doing.
    void interruptWhen(std::function<bool()> condition, runtime::Key key);
    void interruptOnHearing(std::string_view text, runtime::Key key);
    void interruptAfter(std::chrono::milliseconds delay, runtime::Key key);

    /// While this holds, a wait for a handle that isn't ready lets the clock run on to the wait's deadline: for a peer
    /// that has fallen silent on purpose. Otherwise the clock runs as slowly as the peer is awaited.
    std::function<bool()> isPeerSilent = [] { return false; };

    /// Sends an event at once, outside the script.
    void send(const platform::Event& event) { events_.push_back(event); }

    bool isScriptDone() const { return script_.empty(); }

    /// What has been heard, parted by "|": texts as they are, and "<a>", "<_DEL>", "<beep>" and "<click>" for
    /// recordings and sounds.
    const std::string& heard() const { return heard_; }

    /// The same, after which the transcript starts anew.
    std::string takeHeard() { return std::exchange(heard_, {}); }

    /// Told of each text or sound at the moment that it reaches the voice or the sound device.
    std::function<void()> onHearing;

    /// The last picture presented, without the blanks at the ends of the rows and the empty rows at the bottom.
    std::string shownText() const;

    /// Of the window.
    platform::WindowOptions options;
    platform::Picture picture;
    int presentCount = 0;
    std::string caption;
    std::string clipboard;
    std::vector<std::string> messageBoxes;
    std::function<bool()> hasFocus = [] { return true; };
    bool isManaged = true;

    /// Of sound and speech.
    struct Block {
        platform::SoundFormat format;
        std::string samples;
    };
    std::vector<Block> played;
    std::vector<std::string> voiceNames = {"Portuguese (Brazil)"};
    std::size_t chosenVoice = 0;

    /// Of outside programs. `onStart` stands for the program; opening a document is the command "open".
    std::vector<Command> started;
    std::string startedIn;
    std::function<Result<>(const Command&)> onStart = [](const Command&) { return Result<>{}; };
    std::function<bool()> isProgramRunning = [] { return false; };
    platform::ProcessEnd programEnd = platform::ProcessEnd::Ended; ///< once it doesn't run

    /// The calendar's time when the virtual clock started.
    platform::Timestamp startTime = std::chrono::sys_days(std::chrono::year(2024) / 3 / 15) + std::chrono::hours(15);

    std::chrono::milliseconds elapsed() const;

    std::unique_ptr<platform::Window> openWindow(const platform::WindowOptions& windowOptions) override;
    std::unique_ptr<platform::WaveOut> openWaveOut() override;
    std::unique_ptr<platform::Sapi4Voice> createSapi4Voice() override { return nullptr; }
    std::unique_ptr<platform::Sapi5Voice> createSapi5Voice() override;
    platform::Shell& shell() override { return *this; }
    std::optional<platform::Event> nextEvent() override;
    void wait(std::optional<platform::Instant> deadline, std::optional<platform::Readiness> readiness) override;
    platform::Instant now() const override { return now_; }
    platform::Timestamp calendarTime() const override { return startTime + elapsed(); }

private:
    class FakeWindow;
    class FakeWaveOut;
    class FakeVoice;

    /// When each of the sounds queued on one stream ends.
    using EndTimes = std::deque<platform::Instant>;

    struct Step {
        std::function<void()> action;
        std::function<bool()> condition; ///< none for a step that waits its turn
        std::chrono::milliseconds delay{};
    };

    void addKeys(runtime::Key key);
    void addKeys(std::string_view text);
    void press(runtime::Key key);
    void runNextStep();
    void hear(std::string_view text, EndTimes& stream, std::chrono::microseconds duration);
    std::optional<platform::Instant> nextHappening(std::optional<platform::Instant> deadline);

    Result<platform::ProcessId> start(const Command& words, const std::string& directory) override;
    Result<platform::ProcessId> open(const std::string& target, const std::string& directory) override;
    bool isRunning(platform::ProcessId) override { return isProgramRunning(); }
    platform::ProcessEnd howEnded(platform::ProcessId) override {
        return isProgramRunning() ? platform::ProcessEnd::Running : programEnd;
    }

    platform::Instant now_;
    platform::Instant lastStepAt_;
    std::deque<Step> script_;
    std::deque<platform::Event> events_;
    std::list<EndTimes> streams_;
    std::string heard_;
};

} // namespace quelmar::test
