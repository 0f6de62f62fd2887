#pragma once

#include "platform/sapi5_voice.h"
#include "runtime/speech/speech_server.h"

namespace quelmar::runtime {

/// Voices are numbered from 1. With a number that names none, one called Raquel is preferred, and else the first.
/// Null when there is no voice.
std::unique_ptr<SpeechServer> startSapi5(std::unique_ptr<platform::Sapi5Voice> voice, const ServerChoice& choice);

} // namespace quelmar::runtime
