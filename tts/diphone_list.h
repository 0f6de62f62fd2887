#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// The pairs of phonemes that a voice can join, as sorted texts "FIRST-SECOND".
using DiphoneList = std::vector<std::string>;

/// Reads a diphone list's text: two phoneme names open each line. Lines that begin with "!", "*" or ";" are comments.
DiphoneList loadDiphoneList(std::string_view lines);

/// Letter case doesn't matter.
bool hasDiphone(const DiphoneList& diphones, std::string_view first, std::string_view second);

} // namespace quelmar::tts
