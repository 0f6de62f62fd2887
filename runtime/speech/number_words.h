#pragma once

#include "tts/number_words.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::runtime {

/// A number of up to 15 digits in the words that have recordings ("tres" has no accent). It may end with a blank.
std::string convertNumberToWords(std::uint64_t number);

using tts::Gender;

/// The prompt key of each of those words' recordings.
std::vector<std::string> numberRecordings(std::string_view words, Gender gender);

} // namespace quelmar::runtime
