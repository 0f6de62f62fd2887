#pragma once

#include "platform/sapi5_voice.h"
#include "platform/wave_out.h"

#include <functional>
#include <memory>

namespace quelmar::platform {

/// libespeak-ng, synthesizing on a thread of its own into `output`. That thread calls `wake` when it has finished a
/// text. Null when the library can't start. A process can use only one at a time.
std::unique_ptr<Sapi5Voice> createEspeakVoice(std::unique_ptr<WaveOut> output, std::function<void()> wake);

} // namespace quelmar::platform
