#pragma once

#include "platform/sapi4_voice.h"

#include <functional>
#include <memory>

namespace quelmar::platform {

/// A connection to Speech Dispatcher, whose threads call `wake` when they have news. Null when the service can't be
/// reached. A process can use only one at a time.
std::unique_ptr<Sapi4Voice> createSpeechDispatcherVoice(std::function<void()> wake);

} // namespace quelmar::platform
