#include "platform/desktop.h"

#include "platform/espeak_voice.h"
#include "platform/linux/process_shell.h"
#include "platform/linux/sdl_audio.h"
#include "platform/linux/sdl_keys.h"
#include "platform/linux/sdl_window.h"
#include "platform/speech_dispatcher_voice.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace quelmar::platform {
namespace {

/// SDL waits for the window's events only. While it does, this thread waits for a handle.
class HandleWatch {
public:
    HandleWatch(Readiness readiness, const std::function<void()>& onReady)
        : cancel_(eventfd(0, EFD_CLOEXEC)), thread_([=, this] {
              const short state = readiness.to == Readiness::To::Read ? POLLIN : POLLOUT;
              pollfd watched[] = {{readiness.handle, state}, {cancel_.number(), POLLIN}};
              if (poll(watched, 2, cancel_ ? -1 : 10) <= 0 || watched[0].revents != 0)
                  onReady();
          }) {}

    ~HandleWatch() { eventfd_write(cancel_.number(), 1); }

private:
    Handle cancel_;
    std::jthread thread_;
};

/// Xlib's own handler, which reports an error and ends the program. The callback can't carry it.
XErrorHandler endingHandler = nullptr;

/// SDL wakes a waiting thread with an X event sent over a connection of its own, which the server may take after the
/// window has gone at the program's end. That error is harmless; any other ends the program as before.
int passOverLateWakeUps(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return endingHandler ? endingHandler(display, error) : 0;
}

struct SdlLibraries {
    ~SdlLibraries() {
        TTF_Quit();
        SDL_Quit();
    }
};

class SdlDesktop final : public Desktop {
public:
    std::unique_ptr<Window> openWindow(const WindowOptions& options) override {
        return std::make_unique<SdlWindow>(options);
    }

    std::unique_ptr<WaveOut> openWaveOut() override { return audio_.openWaveOut(); }
    std::unique_ptr<Sapi4Voice> createSapi4Voice() override { return createSpeechDispatcherVoice(wake_); }
    std::unique_ptr<Sapi5Voice> createSapi5Voice() override { return createEspeakVoice(openWaveOut(), wake_); }
    Shell& shell() override { return shell_; }

    std::optional<Event> nextEvent() override {
        if (events_.empty() && now() >= nextLook_) {
            SDL_PumpEvents();
            nextLook_ = now() + lookingInterval;
        }
        // Events that other threads pushed, and those of the last look, need no look at the window's connection.
        for (SDL_Event event;
             events_.empty() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;)
            take(event);
        if (events_.empty())
            return std::nullopt;
        const auto event = events_.front();
        events_.pop_front();
        return event;
    }

    void wait(std::optional<Instant> deadline, std::optional<Readiness> readiness) override {
        // News that came after the caller last looked may have left SDL's queue with the other events.
        if (hasNews_.exchange(false) || !events_.empty())
            return;
        std::optional<HandleWatch> watch;
        if (readiness) {
            // A busy peer answers sooner than a thread could be started.
            if (isReady(*readiness, 2))
                return;
            watch.emplace(*readiness, wake_);
        }
        if (SDL_Event event; SDL_WaitEventTimeout(&event, deadline ? millisecondsUntil(*deadline) : -1))
            take(event);
    }

    Instant now() const override { return std::chrono::steady_clock::now(); }
    Timestamp calendarTime() const override { return std::chrono::system_clock::now(); }

private:
    int millisecondsUntil(Instant deadline) const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now()).count();
        return static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
    }

    void take(const SDL_Event& event) {
        if (event.type == SDL_QUIT)
            events_.emplace_back(QuitRequest{});
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            events_.emplace_back(CloseRequest{});
        keys_.translate(event, events_);
        SdlWindow::deliver(event);
    }

    /// Looking at the window's connection takes several system calls, which a transfer that asks after every block
    /// would make more often than anything else; a key is seen within this time all the same.
    static constexpr auto lookingInterval = std::chrono::milliseconds(1);

    SdlLibraries libraries_;
    Instant nextLook_{};
    std::atomic<bool> hasNews_ = false;
    std::function<void()> wake_ = [this] {
        hasNews_ = true;
        SDL_Event event{.type = SDL_USEREVENT};
        SDL_PushEvent(&event);
    };
    SdlAudio audio_{wake_};
    SdlKeys keys_;
    ProcessShell shell_;
    std::deque<Event> events_;
};

} // namespace

Result<std::unique_ptr<Desktop>, std::string> openDesktop() {
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    // An accelerated surface costs ten times the memory, and gains nothing for text.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Quelmar");
    // Before SDL's own: SDL puts back the handler that it found when it closes its connections, which is when the
    // late error arrives.
    if (!endingHandler)
        endingHandler = XSetErrorHandler(passOverLateWakeUps);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return std::string("não há ambiente gráfico onde abrir a janela (") + SDL_GetError() + ")";
    return std::unique_ptr<Desktop>(std::make_unique<SdlDesktop>());
}

} // namespace quelmar::platform
