#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::runtime {

/// One step in speaking a text without a speech server.
struct TextPiece {
    enum class Kind {
        Words,      ///< letters and blanks, for the diphone voice
        Number,     ///< digits, for the number words
        Spelled,    ///< each character's own recording
        Prompt,     ///< the key of a recording
        Click,      ///< stands for a character that has been repeated too often
        CommaPause, ///< the three pauses have no text
        ColonPause,
        PeriodPause,
    };

    Kind kind;
    std::string text;
};

std::vector<TextPiece> cutIntoPieces(std::string_view text);

} // namespace quelmar::runtime
