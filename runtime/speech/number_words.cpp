/*
 * Puts numbers into unaccented words and maps those words to the keys of their recordings, both by
 * replacing Latin-1 letters.
 */
#include "runtime/speech/number_words.h"

#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::runtime {
namespace {

/// File names have eight characters, which would not tell "dezessete" from "dezesseis".
std::string recordingOf(std::string_view word) {
    // Seven letters and the underscore make eight characters: "dezesseis" becomes "_dezesse",
    // which a plain cut would also make of "dezessete".
    const auto plain = text::replaceAll(text::replaceAll(word, "ã"_l1, "a"), "õ"_l1, "o");
    return text::concat("_", plain == "dezessete" ? "dezeset" : plain.substr(0, 7));
}

} // namespace

std::string convertNumberToWords(std::uint64_t number) {
    return text::replaceAll(text::replaceAll(tts::cardinalWords(number), "ê"_l1, "e"), "ü"_l1, "u");
}

std::vector<std::string> numberRecordings(std::string_view words, Gender gender) {
    std::vector<std::string> keys;
    for (const auto word : text::split(text::trim(words), ' '))
        keys.push_back(recordingOf(word));
    // Only the last word takes the gender: "vinte e um" ends in "_uma". The comparison is with
    // finished keys, hence the underscore.
    if (gender == Gender::Feminine && keys.back() == "_um")
        keys.back() = "_uma";
    else if (gender == Gender::Feminine && keys.back() == "_dois")
        keys.back() = "_duas";
    return keys;
}

} // namespace quelmar::runtime
