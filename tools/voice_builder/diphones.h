#pragma once

#include "tools/voice_builder/speaker.h"

#include <string>

namespace quelmar::voice_builder {

/// The contents of a database's two files.
struct DiphoneFiles {
    std::string index;
    std::string samples;
};

/// Records every unit that the outputs of data/voice/regras.rgr can ask for.
DiphoneFiles recordDiphones(const Speaker& speaker, int wordsPerMinute);

} // namespace quelmar::voice_builder
