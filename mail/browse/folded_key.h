#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// A key from `foldSearchText`, found in Latin-1 text without regard to case or accents, and without a folded copy of
/// the text.
///
/// A search reads every byte of a folder. So it looks first, with the library's byte search, for a character of the
/// key that only one or two bytes fold to, as most consonants are; a key of vowels and accented letters alone is found
/// by a window that slides along by as much as its last character allows (Horspool's way).
class FoldedKey {
public:
    explicit FoldedKey(std::string_view key);

    /// Always true for an empty key.
    bool isIn(std::string_view text) const;

private:
    char fold(char c) const;
    void chooseAnchor();
    bool matchesAt(std::string_view text, std::size_t at) const;
    bool slideOver(std::string_view text) const;
    bool findByAnchor(std::string_view text) const;

    static constexpr std::size_t mostAnchorBytes = 2;

    std::string key_;
    std::array<char, 256> folded_{};
    std::array<std::size_t, 256> shifts_{};
    std::size_t anchor_ = 0;  ///< where in the key the character sought first stands
    std::string anchorBytes_; ///< the bytes that fold to it; none when every character has too many
};

} // namespace quelmar::mail
