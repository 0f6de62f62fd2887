#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::tts {

/// A word, and a spelling of it that the letter-to-sound rules read right.
struct palavra_alias {
    std::string word;
    std::string alias;
};

/// The words that letter-to-sound rules would get wrong. Letter case matters: give lines and words in the same one.
class ExceptionDictionary {
public:
    static constexpr std::size_t maxEntries = 40000;

    ExceptionDictionary() = default;

    /// `lines` is the text of an exception file: "word=alias", and perhaps "|comment", on each line. Nothing is
    /// trimmed. A line without "=" means nothing, and of two entries for one word the first holds.
    explicit ExceptionDictionary(std::string_view lines);

    /// The word's alias, or else the word. An entry also serves its word followed by the letters s and m of plurals.
    std::string applyExceptions(std::string_view word) const;

private:
    std::vector<palavra_alias> entries_; ///< sorted by word
};

} // namespace quelmar::tts
