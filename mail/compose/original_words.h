#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// What a reply or forward takes from the letter that it answers, in the correspondent's own words, when they hold
/// characters beyond Latin-1. The user hears and edits the Latin-1 text that was shown for them; what the user left
/// of it as it was goes into the letter in the correspondent's words, and only what the user typed in Latin-1.
struct OriginalWords {
    std::string shown; ///< Latin-1
    std::string utf8;

    /// For a text in UTF-8 and the Latin-1 that the user heard of it: empty when that Latin-1 says all of it.
    static OriginalWords of(std::string_view utf8, std::string_view shown);

    /// `text`, which the user made of what was shown, in UTF-8 with the correspondent's characters where the user kept
    /// them; nothing when none of those is left.
    std::optional<std::string> standFor(std::string_view text) const;
};

} // namespace quelmar::mail
