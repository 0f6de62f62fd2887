#pragma once

#include "platform/sapi4_voice.h"
#include "runtime/speech/speech_server.h"

namespace quelmar::runtime {

/// Voices are numbered from 1, and 0 is the first too. A speed or pitch of 0 leaves the voice's own. Null when there
/// is no such voice.
std::unique_ptr<SpeechServer> startSapi4(std::unique_ptr<platform::Sapi4Voice> voice, const ServerChoice& choice);

} // namespace quelmar::runtime
