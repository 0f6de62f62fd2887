#pragma once

#include <cstdint>
#include <string>

namespace quelmar::tts {

enum class Gender { Masculine, Feminine };

/// The words of a number; only its last 15 digits count. A blank follows a final "mil", "milhão" and the like.
std::string cardinalWords(std::uint64_t number);

/// "vigésimo primeiro". Zero, and the numbers from 2000 on, are given as cardinals.
std::string ordinalWords(std::uint64_t number, Gender gender);

} // namespace quelmar::tts
