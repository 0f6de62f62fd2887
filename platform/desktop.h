#pragma once

#include "platform/calendar.h"
#include "platform/events.h"
#include "platform/handle.h"
#include "platform/sapi4_voice.h"
#include "platform/sapi5_voice.h"
#include "platform/shell.h"
#include "platform/wave_out.h"
#include "platform/window.h"

#include <chrono>
#include <memory>
#include <optional>

namespace quelmar::platform {

using Instant = std::chrono::steady_clock::time_point;

/// Everything through which the program meets its user. What it makes must not outlive it.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual std::unique_ptr<Window> openWindow(const WindowOptions& options) = 0;

    /// Without a sound device, the stream drops what it is given.
    virtual std::unique_ptr<WaveOut> openWaveOut() = 0;

    /// Null when the engine can't start.
    virtual std::unique_ptr<Sapi4Voice> createSapi4Voice() = 0;
    virtual std::unique_ptr<Sapi5Voice> createSapi5Voice() = 0;

    virtual Shell& shell() = 0;

    /// The next event of the window, if one has come.
    virtual std::optional<Event> nextEvent() = 0;

    /// Blocks until an event comes, a sound or a voice has news, the deadline passes or the handle is ready. It may
    /// also return for no reason, so callers test their condition again.
    virtual void wait(std::optional<Instant> deadline, std::optional<Readiness> readiness) = 0;

    /// For measuring time.
    virtual Instant now() const = 0;

    /// For telling it.
    virtual Timestamp calendarTime() const = 0;
};

/// The user's real desktop, or the reason (in UTF-8) why there is none.
Result<std::unique_ptr<Desktop>, std::string> openDesktop();

} // namespace quelmar::platform
