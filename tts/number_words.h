#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quelmar::tts {

enum class Gender { Masculine, Feminine };

/// The words of a number; only its last 15 digits count. A blank follows a final "mil", "milhão" and the like.
std::string cardinalWords(std::uint64_t number);

/// "vigésimo primeiro". Zero, and the numbers from 2000 on, are given as cardinals.
std::string ordinalWords(std::uint64_t number, Gender gender);

/// What a degree sign after a number says: "grau" after 1, else "graus".
std::string_view degreeWord(std::uint64_t number);

} // namespace quelmar::tts
