#pragma once

#include "tools/voice_builder/speaker.h"

#include <map>
#include <string>
#include <string_view>

namespace quelmar::voice_builder {

/// Sounds by the names of their files, without ".wav".
using Recordings = std::map<std::string, Audio>;

/// Speaks every line of a table like data/voice/recordings.txt. Throws at a malformed line or a silent text.
Recordings recordTexts(const Speaker& speaker, std::string_view table);

/// The telephone's twelve tones (ITU-T Q.23), and the tick that stands for a character without a spelling.
Recordings buildTones(int rate);

/// Two rising bell notes.
Audio buildChime(int rate);

} // namespace quelmar::voice_builder
