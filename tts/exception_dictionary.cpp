/*
 * Builds a sorted list of words and aliases once, then answers each look-up by binary search,
 * trying the word itself before shorter stems of it.
 */
#include "tts/exception_dictionary.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::tts {

ExceptionDictionary::ExceptionDictionary(std::string_view lines) {
    constexpr std::size_t maxLineLength = 255;
    while (!lines.empty() && entries_.size() < maxEntries) {
        const auto line = text::takeLine(lines).substr(0, maxLineLength);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto rest = line.substr(equals + 1);
        entries_.push_back({std::string(line.substr(0, equals)), std::string(rest.substr(0, rest.find('|')))});
    }
    // Stable, so that entries for one word keep their file order and lower_bound lands on the
    // first of them.
    std::ranges::stable_sort(entries_, {}, &palavra_alias::word);
}

std::string ExceptionDictionary::applyExceptions(std::string_view word) const {
    // "CASAS" without an entry of its own tries "CASA", and then puts "S" after that alias.
    for (auto stem = word; !stem.empty(); stem.remove_suffix(1)) {
        const auto entry = std::ranges::lower_bound(entries_, stem, std::less<>(), &palavra_alias::word);
        if (entry != entries_.end() && entry->word == stem)
            return text::concat(entry->alias, word.substr(stem.size()));
        if (!text::contains("SMsm", stem.back()))
            break;
    }
    return std::string(word);
}

} // namespace quelmar::tts
