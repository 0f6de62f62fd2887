#include "runtime/speech/number_words.h"

#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::runtime {
namespace {

constexpr std::string_view belowTwenty[] = {
    "zero", "um",   "dois", "tres",  "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
    "dez",  "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::string_view tens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                     "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr std::string_view hundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                         "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
    std::uint64_t size;
    std::string_view singular;
    std::string_view plural;
};

constexpr Scale scales[] = {
    {1'000'000'000'000, " trilhão "_l1, " trilhões "_l1},
    {1'000'000'000, " bilhão "_l1, " bilhões "_l1},
    {1'000'000, " milhão "_l1, " milhões "_l1},
    {1'000, " mil ", " mil "},
    {1, "", ""},
};

std::string threeDigitWords(std::uint64_t group) {
    if (group < 20)
        return std::string(belowTwenty[group]);
    if (group == 100)
        return "cem";
    const auto first = group < 100 ? tens[group / 10] : hundreds[group / 100];
    const auto rest = group % (group < 100 ? 10 : 100);
    return rest == 0 ? std::string(first) : text::concat(first, " e ", threeDigitWords(rest));
}

/// File names have eight characters, which would not tell "dezessete" from "dezesseis".
std::string recordingOf(std::string_view word) {
    const auto plain = text::replaceAll(text::replaceAll(word, "ã"_l1, "a"), "õ"_l1, "o");
    return text::concat("_", plain == "dezessete" ? "dezeset" : plain.substr(0, 7));
}

} // namespace

std::string convertNumberToWords(std::uint64_t number) {
    if (number == 0)
        return threeDigitWords(0);
    std::string words;
    for (const auto& scale : scales) {
        const auto group = number / scale.size % 1000;
        if (group == 0)
            continue;
        const bool isLastOfSeveral = !words.empty() && number % scale.size == 0;
        words += text::concat(isLastOfSeveral ? "e " : "", threeDigitWords(group),
                              group == 1 ? scale.singular : scale.plural);
    }
    return words.starts_with("um mil ") ? words.substr(3) : words;
}

std::vector<std::string> numberRecordings(std::string_view words, Gender gender) {
    std::vector<std::string> keys;
    for (const auto word : text::split(text::trim(words), ' '))
        keys.push_back(recordingOf(word));
    if (gender == Gender::Feminine && keys.back() == "_um")
        keys.back() = "_uma";
    else if (gender == Gender::Feminine && keys.back() == "_dois")
        keys.back() = "_duas";
    return keys;
}

} // namespace quelmar::runtime
