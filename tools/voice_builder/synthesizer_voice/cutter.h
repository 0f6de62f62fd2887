#pragma once

#include "tts/synthesizer/diphone_database.h"

namespace quelmar::voice_builder {

/// Has espeak-ng say every pair of phonemes, and keeps the diphones. Throws a `std::runtime_error` when it can't.
tts::DiphoneDatabase cutSynthesizerVoice();

} // namespace quelmar::voice_builder
