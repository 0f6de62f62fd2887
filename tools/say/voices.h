#pragma once

#include "runtime/runtime.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::say {

/// Gives one line for a line of Latin-1 text.
using Transcribe = std::function<std::string(std::string_view line)>;

struct Voice {
    std::string_view name;

    /// [SERVFALA] TIPOSAPI; empty for the voice that needs no server.
    std::string_view engineType;

    /// Called once, when speech has started.
    Transcribe (*openTranscription)(runtime::Runtime& runtime);
};

std::span<const Voice> voices();

} // namespace quelmar::say
