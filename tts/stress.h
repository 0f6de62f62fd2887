#pragma once

#include <string_view>

namespace quelmar::tts {

/// The position, from 1, of the word's last accented vowel, or else of the vowel that its ending points to; 0 when it
/// has no vowel. Spelling alone misleads in a few endings ("meio", "atuais", "homens"), which the rule and exception
/// files put right.
std::size_t findStressedVowel(std::string_view word);

} // namespace quelmar::tts
