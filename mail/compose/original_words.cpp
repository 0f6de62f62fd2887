#include "mail/compose/original_words.h"

#include "text/utf8.h"

#include <algorithm>
#include <vector>

namespace quelmar::mail {
namespace {

constexpr auto none = std::string::npos;

/// One character of the UTF-8 text, with the accents that follow it, and how it was shown.
struct Character {
    std::string_view utf8;
    std::string shown;
};

std::vector<Character> charactersOf(std::string_view utf8) {
    std::vector<Character> characters;
    while (!utf8.empty()) {
        auto rest = utf8;
        if (!text::takeCodePoint(rest))
            rest.remove_prefix(1);
        for (auto next = rest; !next.empty();) {
            const auto mark = text::takeCodePoint(next);
            if (!mark || !text::isCombiningMark(*mark))
                break;
            rest = next;
        }
        const auto character = utf8.substr(0, utf8.size() - rest.size());
        characters.push_back({character, text::convertUtf8ToLatin1(character)});
        utf8 = rest;
    }
    return characters;
}

/// The longest common subsequence of the two texts, no more than that many cells in its table.
constexpr std::size_t largestTable = std::size_t{1} << 20;

/// For each byte of `edited`, the byte of `shown` that it kept, or none: what both begin and end with, and between
/// those the longest common subsequence.
std::vector<std::size_t> keptBytes(std::string_view shown, std::string_view edited) {
    std::vector<std::size_t> kept(edited.size(), none);
    std::size_t start = 0;
    while (start < shown.size() && start < edited.size() && shown[start] == edited[start]) {
        kept[start] = start;
        ++start;
    }
    std::size_t end = 0;
    while (end < shown.size() - start && end < edited.size() - start &&
           shown[shown.size() - 1 - end] == edited[edited.size() - 1 - end]) {
        kept[edited.size() - 1 - end] = shown.size() - 1 - end;
        ++end;
    }
    const auto a = shown.substr(start, shown.size() - start - end);
    const auto b = edited.substr(start, edited.size() - start - end);
    if (a.empty() || b.empty() || (a.size() + 1) * (b.size() + 1) > largestTable)
        return kept;

    const auto width = b.size() + 1;
    std::vector<std::size_t> length((a.size() + 1) * width, 0);
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            length[i * width + j] = a[i] == b[j] ? length[(i + 1) * width + j + 1] + 1
                                                 : std::max(length[(i + 1) * width + j], length[i * width + j + 1]);
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) {
            kept[start + j++] = start + i++;
        } else if (length[(i + 1) * width + j] >= length[i * width + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return kept;
}

/// The `length` bytes of the edited text from `at` are those of the shown text from `from`.
bool isKeptInARow(const std::vector<std::size_t>& kept, std::size_t at, std::size_t from, std::size_t length) {
    if (at + length > kept.size())
        return false;
    for (std::size_t k = 0; k < length; ++k)
        if (kept[at + k] != from + k)
            return false;
    return true;
}

} // namespace

OriginalWords OriginalWords::of(std::string_view utf8, std::string_view shown) {
    if (text::fitsLatin1(utf8))
        return {};
    return {std::string(shown), std::string(utf8)};
}

std::optional<std::string> OriginalWords::standFor(std::string_view text) const {
    if (utf8.empty())
        return std::nullopt;
    if (text == shown)
        return utf8;

    const auto characters = charactersOf(utf8);
    std::vector<std::size_t> characterAt(shown.size() + 1, none); // the character whose spelling begins there
    std::size_t spelt = 0;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (!characters[index].shown.empty() && spelt < shown.size())
            characterAt[spelt] = index;
        spelt += characters[index].shown.size();
    }
    if (spelt != shown.size()) // not the Latin-1 of these words, so nothing of them can be told apart
        return std::nullopt;

    const auto kept = keptBytes(shown, text);
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto from = kept[at];
        const auto index = from == none ? none : characterAt[from];
        const auto length = index == none ? 0 : characters[index].shown.size();
        const bool isKeptWhole = length > 0 && isKeptInARow(kept, at, from, length);
        if (!isKeptWhole) {
            result += text::convertLatin1ToUtf8(text.substr(at++, 1));
            continue;
        }
        // What shows as nothing, such as an emoji's variation selector, goes with the character before it.
        for (auto next = index; next < characters.size() && (next == index || characters[next].shown.empty()); ++next)
            result += characters[next].utf8;
        at += length;
    }
    if (text::fitsLatin1(result))
        return std::nullopt;
    return result;
}

} // namespace quelmar::mail
