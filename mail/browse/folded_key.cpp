#include "mail/browse/folded_key.h"

#include "text/latin1.h"

#include <algorithm>

namespace quelmar::mail {

constexpr auto npos = std::string_view::npos;

FoldedKey::FoldedKey(std::string_view key) : key_(key) {
    for (std::size_t code = 0; code < folded_.size(); ++code)
        folded_[code] = text::foldForComparison(static_cast<char>(code));
    shifts_.fill(std::max<std::size_t>(key_.size(), 1));
    for (std::size_t at = 0; at + 1 < key_.size(); ++at)
        shifts_[text::codeOf(key_[at])] = key_.size() - 1 - at;
    chooseAnchor();
}

bool FoldedKey::isIn(std::string_view text) const {
    if (key_.empty())
        return true;
    return anchorBytes_.empty() ? slideOver(text) : findByAnchor(text);
}

/// The table is the key's own, so that no call stands between it and the loops.
char FoldedKey::fold(char c) const {
    return folded_[text::codeOf(c)];
}

/// The first character of the key that the fewest bytes fold to, when they are few.
void FoldedKey::chooseAnchor() {
    for (std::size_t at = 0; at < key_.size(); ++at) {
        std::string bytes;
        for (std::size_t code = 0; code < folded_.size(); ++code)
            if (folded_[code] == key_[at])
                bytes += static_cast<char>(code);
        if (bytes.size() <= mostAnchorBytes && (anchorBytes_.empty() || bytes.size() < anchorBytes_.size())) {
            anchor_ = at;
            anchorBytes_ = std::move(bytes);
        }
    }
}

bool FoldedKey::matchesAt(std::string_view text, std::size_t at) const {
    for (std::size_t index = 0; index < key_.size(); ++index)
        if (fold(text[at + index]) != key_[index])
            return false;
    return true;
}

bool FoldedKey::slideOver(std::string_view text) const {
    for (std::size_t at = 0; at + key_.size() <= text.size();) {
        const char last = fold(text[at + key_.size() - 1]);
        if (last == key_.back() && matchesAt(text, at))
            return true;
        at += shifts_[text::codeOf(last)];
    }
    return false;
}

/// Each byte that the anchor may be is sought on its own, and each only once over the text.
bool FoldedKey::findByAnchor(std::string_view text) const {
    if (text.size() < key_.size())
        return false;
    const auto lastAnchor = text.size() - key_.size() + anchor_;
    std::array<std::size_t, mostAnchorBytes> next{};
    const auto seek = [&](std::size_t index, std::size_t from) {
        next[index] = from > lastAnchor ? npos : text.find(anchorBytes_[index], from);
    };
    for (std::size_t index = 0; index < anchorBytes_.size(); ++index)
        seek(index, anchor_);
    for (;;) {
        const auto nearest = std::min_element(next.begin(), next.begin() + anchorBytes_.size());
        if (*nearest == npos || *nearest > lastAnchor)
            return false;
        if (matchesAt(text, *nearest - anchor_))
            return true;
        seek(static_cast<std::size_t>(nearest - next.begin()), *nearest + 1);
    }
}

} // namespace quelmar::mail
