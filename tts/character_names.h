#pragma once

#include <string>

namespace quelmar::tts {

/// How a character is called, spelt so that the rules read it right. One without a name is called by its code.
std::string characterName(char c);

} // namespace quelmar::tts
