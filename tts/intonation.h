#pragma once

#include "tts/prosody_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// A word, a sign, or the boundary of a sentence, which has no text.
struct Token {
    std::string key; ///< a word's own or "XX"; a sign twice; ".-" for an ellipsis; "--" for a boundary
    std::string text;
};

struct IntonedToken {
    std::string pattern;
    std::string text;
};

/// Cuts a normalised text into tokens. A boundary opens the text, and follows each "!", "." and "?".
std::vector<Token> tokenizeForProsody(std::string_view text, const std::vector<TChave>& keys);

/// Gives each token the first pattern that fits its own key and its neighbours', or else the level one. A pattern
/// that begins with "?" goes on from the pitch at which the token before it ended.
std::vector<IntonedToken> assignIntonation(const std::vector<Token>& tokens, const std::vector<TProsodia>& patterns);

} // namespace quelmar::tts
