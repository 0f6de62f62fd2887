#pragma once

#include <string>
#include <string_view>

namespace quelmar::runtime::builtin {

/// Whether the stress of a word in plain spelling has to be found from its ending: it has no accent to show it, and
/// more than one vowel or a final l. `respelled` is the word after the exceptions.
bool needsStressMark(std::string_view word, std::string_view respelled);

/// Turns the stressed vowel into a capital. A word whose first letter would settle the matter ("ele", "vida") is
/// left as it is.
void markStress(std::string& word);

} // namespace quelmar::runtime::builtin
