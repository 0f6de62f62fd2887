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

/// The Latin-1 text with "½", "¼" and "¾" written out, so that every voice says them alike: "meio", "um quarto" and
/// "três quartos", and "e meio" and so on right after a digit ("1½" is "1 e meio").
std::string withFractionsInWords(std::string_view latin1);

} // namespace quelmar::tts
