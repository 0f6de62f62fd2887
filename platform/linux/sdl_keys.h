#pragma once

#include "platform/events.h"

#include <SDL.h>

#include <deque>

namespace quelmar::platform {

/// Turns SDL's keyboard events into ours.
class SdlKeys {
public:
    /// Adds to `events` what the event means, if it is one of the keyboard's.
    void translate(const SDL_Event& event, std::deque<Event>& events);

private:
    Modifiers held_;
};

} // namespace quelmar::platform
