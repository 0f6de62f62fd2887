/*
 * Checks how written Portuguese is turned into words that can be sounded: numbers, ordinals,
 * abbreviations, signs and words without vowels. Most cases go through one helper, which
 * normalises with a small list of abbreviations and evens out the blanks. The number words are
 * also tested directly, where their blanks count.
 */
#include "tests/support/cases.h"
#include "text/strings.h"
#include "tts/normalizer.h"
#include "tts/number_words.h"

#include <gtest/gtest.h>

namespace quelmar::tts {
namespace {

/// The normalised text with one blank between words, since their number isn't heard.
std::string spoken(std::string_view written) {
    // Blanks around the sign are trimmed, and of two entries that differ only in case the first
    // wins, so "sr" is never "other".
    const auto abbreviations = loadAbbreviations("; x=y\n Sr = senhor \nsr=other\nno sign\nPÁG=página\n"_l1);
    const auto normalized = normalizeText(written, abbreviations);
    std::string words;
    // Splitting at single blanks yields an empty piece for each extra one. Such a piece adds
    // neither itself nor a blank, so "mil " becomes "mil".
    for (const auto word : text::split(normalized, ' '))
        words += text::concat(words.empty() || word.empty() ? "" : " ", word);
    return words;
}

void expectSpoken(const Cases& cases) {
    for (auto [written, words] : cases)
        EXPECT_EQ(spoken(written), words) << written;
}

TEST(NumberWords, JoinsGroupsAndScales) {
    // A scale leaves a blank behind it when nothing follows. 1000 is a bare "mil", but after a
    // million the one is said. Groups of zeros are silent: in 900'001'000'000'053 neither millions
    // nor thousands are named.
    for (auto [number, words] : CasesOf<std::uint64_t, std::string_view>{
             {0, "zero"},
             {100, "cem"},
             {116, "cento e dezesseis"},
             {1000, "mil "},
             {1230, "mil e duzentos e trinta"},
             {21'005, "vinte e um mil e cinco"},
             {1'000'000, "um milhão "_l1},
             {2'500'000, "dois milhões e quinhentos mil "_l1},
             {1'001'001, "um milhão um mil e um"_l1},
             {900'001'000'000'053, "novecentos trilhões um bilhão e cinqüenta e três"_l1}})
        EXPECT_EQ(cardinalWords(number), words);
}

TEST(Normalizer, ReadsNumbers) {
    // A point before exactly three digits groups them, as in 1.500; otherwise it is spoken.
    // Fifteen digits are still read as one number, while sixteen are read digit by digit, and so
    // is a long row of decimals. An ordinal in the form "2o" needs its full stop, and ordinals end
    // at 1999, after which the plain number is said.
    expectSpoken({{"-5", "menos cinco"},
                  {"1.500", "mil e quinhentos"},
                  {"1.5", "um ponto cinco"},
                  {"1.000,50.", "mil vírgula cinqüenta ."_l1},
                  {"1.2.4", "um ponto dois ponto quatro"},
                  {"1000000007", "um bilhão e sete"_l1},
                  {"12.000.000.000", "doze bilhões"_l1},
                  {"999.999.999.999.999", "novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões "
                                          "novecentos e noventa e nove milhões novecentos e noventa e nove mil e "
                                          "novecentos e noventa e nove"_l1},
                  {"1.000.000.000.000.000", "um zero zero zero zero zero zero zero zero zero zero zero zero zero zero "
                                            "zero"},
                  {"12345678901234567", "um dois três quatro cinco seis sete oito nove zero um dois três quatro "
                                        "cinco seis sete"_l1},
                  {"3,1415926535897932", "três vírgula um quatro um cinco nove dois seis cinco três cinco oito nove "
                                         "sete nove três dois"_l1},
                  {"A4", "A quatro"},
                  {"1º 70ª"_l1, "primeiro septuagésima"_l1},
                  {"30°C, 1° e °"_l1, "trinta graus sê, um grau e grau"_l1},
                  {"21as. 2o. 2o", "vigésima primeiras segundo dois o"_l1},
                  {"1999º 2000º"_l1, "milésimo nongentésimo nonagésimo nono dois mil"_l1}});
}

TEST(Normalizer, SaysMinusOnlyBeforeANegativeNumberAndPausesBetweenDigits) {
    // A hyphen straight after a digit becomes a comma, which is heard as a pause. It is a minus at
    // the start, after a blank or after a parenthesis, so "2 -3" and "10-20" differ.
    expectSpoken({{"(11) 98765-4321", "(onze ) noventa e oito mil e setecentos e sessenta e cinco ,quatro mil e "
                                      "trezentos e vinte e um"},
                  {"10-20", "dez ,vinte"},
                  {"01310-100", "mil e trezentos e dez ,cem"},
                  {"29-12-2026", "vinte e nove ,doze ,dois mil e vinte e seis"},
                  {"de -5 a 5", "de menos cinco a cinco"},
                  {"(-2)", "(menos dois )"},
                  {"2 -3", "dois menos três"_l1}});
}

TEST(Normalizer, KeepsTheValueOfDecimals) {
    // Zeros that lead the decimals are said one by one, since 3,05 would otherwise sound like 3,5.
    // Four digits after the point can't be a group, so 2.1000 is a decimal.
    expectSpoken({{"3,05", "três vírgula zero cinco"_l1},
                  {"2,00", "dois vírgula zero zero"_l1},
                  {"0.001", "zero ponto zero zero um"},
                  {"2.1000", "dois ponto mil"}});
}

TEST(Normalizer, ExpandsAbbreviationsAndSpellsWordsWithoutVowels) {
    // An abbreviation needs its full stop and something after it. At the end of the text "sr."
    // stays as written, and without the stop its letters are spelled out.
    expectSpoken({{"SR. Lima, pág. 2"_l1, "senhor Lima, página dois"_l1},
                  {"o sr.", "o sr."},
                  {"o sr Lima", "o ésseérre Lima"_l1},
                  {"o cpf", "o sêpêéfe"_l1},
                  {"e-mail", "e-mail"}});
}

TEST(Normalizer, NamesSignsAndKeepsPunctuation) {
    // A sign that stands alone is named, while after a word it stays as punctuation. A character
    // without a name is read by its code, as 255 for ÿ.
    expectSpoken({{"?", "interrogação"_l1},
                  {"à"_l1, "A grave"},
                  {"ÿ"_l1, "código duzentos e cinqüenta e cinco"_l1},
                  {"÷×~¡Ü"_l1, "dividido por vezes til exclamação reversa Ü"_l1},
                  {"ana@uol.com", "ana arrôba uol ponto com"_l1},
                  {"sim - (ou...)?", "sim , (ou... )?"},
                  {"um\tdois\r\nfim.\nOutro", "um dois fim. Outro"}});
}

} // namespace
} // namespace quelmar::tts
