/*
 * Writes numbers in Portuguese words by joining entries of constant tables, in Latin-1.
 * cardinalWords splits a number into groups of three digits, has groupWords word each one and adds
 * the scale's name; ordinalWords joins one word per decimal digit. withFractionsInWords stands
 * apart: it replaces three fraction signs in running text and copies other characters. An empty
 * table entry means that there is nothing to say, and the joining code skips it.
 */
#include "tts/number_words.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <iterator>

namespace quelmar::tts {
namespace {

constexpr std::string_view belowTwenty[] = {
    "",    "um",   "dois", "três"_l1, "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
    "dez", "onze", "doze", "treze",   "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// The entry for 1 is empty because belowTwenty covers 10 to 19 in one word.
constexpr std::string_view tens[] = {"",         "",        "vinte",   "trinta", "quarenta", "cinqüenta"_l1,
                                     "sessenta", "setenta", "oitenta", "noventa"};
constexpr std::string_view hundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                         "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
    std::uint64_t value;
    std::string_view singular;
    std::string_view plural;
};

// From large to small, as cardinalWords writes the groups in this order. The names bring their own
// blanks, and the last row stands for the units.
constexpr Scale scales[] = {
    {1'000'000'000'000, " trilhão "_l1, " trilhões "_l1},
    {1'000'000'000, " bilhão "_l1, " bilhões "_l1},
    {1'000'000, " milhão "_l1, " milhões "_l1},
    {1'000, " mil ", " mil "},
    {1, "", ""},
};

constexpr std::string_view ordinalUnits[] = {"",       "primeiro", "segundo",   "terceiro", "quarto",
                                             "quinto", "sexto",    "sétimo"_l1, "oitavo",   "nono"};
constexpr std::string_view ordinalTens[] = {"",
                                            "décimo"_l1,
                                            "vigésimo"_l1,
                                            "trigésimo"_l1,
                                            "quadragésimo"_l1,
                                            "quinquagésimo"_l1,
                                            "sexagésimo"_l1,
                                            "septuagésimo"_l1,
                                            "octagésimo"_l1,
                                            "nonagésimo"_l1};
constexpr std::string_view ordinalHundreds[] = {"",
                                                "centésimo"_l1,
                                                "ducentésimo"_l1,
                                                "tricentésimo"_l1,
                                                "quadrigentésimo"_l1,
                                                "quingentésimo"_l1,
                                                "seiscentésimo"_l1,
                                                "septigentésimo"_l1,
                                                "octigentésimo"_l1,
                                                "nongentésimo"_l1};
// Just two entries, which is why ordinalWords must turn away numbers from 2000 on before it looks
// here.
constexpr std::string_view ordinalThousands[] = {"", "milésimo"_l1};

/// The words of 1 to 999.
std::string groupWords(std::uint64_t group) {
    // "cem" is for 100 alone; 101 to 199 use "cento" from the table.
    if (group == 100)
        return "cem";
    const auto rest = group % 100;
    std::string words;
    // 115 leaves a rest of 15, so the parts are "cento", nothing and "quinze": "cento e quinze".
    // With 342 the last index is 42 % 10, which gives "trezentos e quarenta e dois".
    for (const auto word : {hundreds[group / 100], tens[rest / 10], belowTwenty[rest < 20 ? rest : rest % 10]})
        if (!word.empty())
            words += text::concat(words.empty() ? "" : " e ", word);
    return words;
}

} // namespace

std::string cardinalWords(std::uint64_t number) {
    std::string words;
    for (const auto& scale : scales) {
        const auto group = number / scale.value % 1000;
        if (group == 0)
            continue;
        // True for the lowest group that isn't zero; "e " goes before it if other words came
        // first. 1234 gives "um mil " and then "e duzentos e trinta e quatro".
        const bool isLast = number % scale.value == 0;
        words += text::concat(isLast && !words.empty() ? "e " : "", groupWords(group),
                              group == 1 ? scale.singular : scale.plural);
    }
    // Drops "um" from 1000 to 1999: 1200 becomes "mil e duzentos". The blank after "mil" in the
    // test keeps "um milhão" from matching.
    if (words.starts_with("um mil "))
        words.erase(0, words.find("mil"));
    return words.empty() ? "zero" : words;
}

std::string ordinalWords(std::uint64_t number, Gender gender) {
    if (number == 0 || number >= 2000)
        return cardinalWords(number);
    std::string words;
    for (const auto word : {ordinalThousands[number / 1000], ordinalHundreds[number / 100 % 10],
                            ordinalTens[number / 10 % 10], ordinalUnits[number % 10]}) {
        if (word.empty())
            continue;
        words += text::concat(words.empty() ? "" : " ", word);
        // The words in the ordinal tables end in "o", so changing the last letter after each one
        // is added makes 21 "vigésima primeira".
        if (gender == Gender::Feminine)
            words.back() = 'a';
    }
    return words;
}

std::string_view degreeWord(std::uint64_t number) {
    return number == 1 ? "grau" : "graus";
}

std::string withFractionsInWords(std::string_view latin1) {
    struct Fraction {
        char sign;
        std::string_view words;
    };
    static constexpr Fraction fractions[] = {{'\xBD', "meio"}, {'\xBC', "um quarto"}, {'\xBE', "três quartos"_l1}};
    std::string words;
    for (std::size_t at = 0; at < latin1.size(); ++at) {
        const auto fraction = std::ranges::find(fractions, latin1[at], &Fraction::sign);
        if (fraction == std::end(fractions)) {
            words += latin1[at];
            continue;
        }
        // The start of the text counts as a blank, so a leading "½" gains no blank in front. "½kg"
        // gives "meio kg".
        const char before = at > 0 ? latin1[at - 1] : ' ';
        const bool spaceFollows = at + 1 == latin1.size() || latin1[at + 1] == ' ';
        words += text::concat(text::isDigit(before) ? " e "
                              : before == ' '       ? ""
                                                    : " ",
                              fraction->words, spaceFollows ? "" : " ");
    }
    return words;
}

} // namespace quelmar::tts
