/*
 * Compares what two voices make of the same everyday sentences, in text and without playing sound.
 * One path cuts a sentence into pieces and names the recordings for them, with numbers turned into
 * words; the other normalizes the sentence with the abbreviations read from the home. A table
 * holds each sentence with both expected results, and the test at the end runs both paths on each
 * row.
 */
#include "runtime/speech/number_words.h"
#include "runtime/speech/text_pieces.h"
#include "tests/support/private_home.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"
#include "tts/normalizer.h"

#include <gtest/gtest.h>

namespace quelmar::runtime {
namespace {

/// What the built-in voice says, with its recordings between "<" and ">" and without pauses.
std::string saidByTheBuiltInVoice(std::string_view sentence) {
    using Kind = TextPiece::Kind;
    std::string said;
    for (const auto& [kind, text] : cutIntoPieces(sentence)) {
        // Words are trimmed and stay as they are, while numbers, clicks and the remaining kinds go
        // between angle brackets. A number piece must consist of digits and fit in 64 bits,
        // because std::stoull throws otherwise. "1.234" arrives as three pieces and gives "<um>
        // <.> <duzentos e trinta e quatro>".
        const auto words = kind == Kind::Words ? std::string(text::trim(text))
                           : kind == Kind::Number
                               ? text::concat("<", text::trim(convertNumberToWords(std::stoull(text))), ">")
                           : kind == Kind::Click ? std::string("<click>")
                                                 : text::concat("<", text, ">");
        // A piece with empty text would show as "<>", and is left out.
        if (words != "<>")
            said += text::concat(said.empty() ? "" : " ", words);
    }
    return said;
}

// One row of the table, in Latin-1. The two results differ in spelling as well as in content: the
// front end writes full words such as "cinqüenta" and "três", while the built-in voice gives names
// of recordings such as "cinquenta" and "tres". A name with "_" and a number is a character by its
// code, so "<_45>" is the minus sign of "-3".
struct Letter {
    std::string_view sentence, saidByTheFrontEnd, saidByTheBuiltInVoice;
};

/// Sentences of everyday mail, and what our two voices say of them.
constexpr Letter everydayMail[] = {
    {"Pague R$ 1.234,50 até 05/01/2027."_l1,
     "Pague érre cifrão mil e duzentos e trinta e quatro vírgula cinqüenta até cinco barra um barra dois mil e "
     "vinte e sete ."_l1,
     "Pague R <$> <um> <.> <duzentos e trinta e quatro> <,> <cinquenta> até <_zero> <cinco> </> <_zero> <um> "
     "</> <dois mil e vinte e sete> <.>"_l1},
    {"A reunião é às 14h30 do dia 29/12/2026."_l1,
     "A reunião é às quatorze agá trinta do dia vinte e nove barra doze barra dois mil e vinte e seis ."_l1,
     "A reunião é às <quatorze> h <trinta> do dia <vinte e nove> </> <doze> </> <dois mil e vinte e seis> <.>"_l1},
    {"Ligue para (11) 98765-4321.",
     "Ligue para (onze ) noventa e oito mil e setecentos e sessenta e cinco ,quatro mil e trezentos e vinte e "
     "um .",
     "Ligue para <(> <onze> <)> <98765-4321> <.>"},
    {"Meu CEP é 01310-100."_l1, "Meu CEP é mil e trezentos e dez ,cem ."_l1, "Meu CEP é <_zero> <1310-100> <.>"_l1},
    {"Ele chegou em 1º lugar e ela em 2ª."_l1, "Ele chegou em primeiro lugar e ela em segunda .",
     "Ele chegou em primeiro lugar e ela em segunda <.>"},
    {"O desconto é de 15% no total."_l1, "O desconto é de quinze porcento no total."_l1,
     "O desconto é de <quinze> <%> no total <.>"_l1},
    {"Escreva para ana.lima@gmail.com hoje.", "Escreva para ana ponto lima arrôba gmail ponto com hoje."_l1,
     "Escreva para ana <.> lima <@> gmail <.> com hoje <.>"},
    {"Veja www.quelmar.com.br/ajuda agora.",
     "Veja dábliudábliudábliu ponto quelmar ponto com ponto bêérre barra ajuda agora."_l1,
     "Veja www <.> quelmar <.> com <.> br </> ajuda agora <.>"},
    {"A temperatura caiu para -3°C à noite."_l1, "A temperatura caiu para menos três graus sê à noite."_l1,
     "A temperatura caiu para <_45> <tres> graus C à noite <.>"_l1},
    {"O prêmio é de R$ 12.000.000.000,00."_l1, "O prêmio é de érre cifrão doze bilhões vírgula zero zero ."_l1,
     "O prêmio é de R <$> <doze> <.> <_zero> <_zero> <_zero> <.> <_zero> <_zero> <_zero> <.> <_zero> <_zero> "
     "<_zero> <,> <_zero> <_zero> <.>"_l1},
    {"Atendemos das 8h às 18h, de 2ª a 6ª."_l1, "Atendemos das oito agá às dezoito agá, de segunda a sexta ."_l1,
     "Atendemos das <oito> h às <dezoito> h <,> de segunda a sexta <.>"_l1},
    {"A carta nº 27 chegou ontem às 09:45."_l1,
     "A carta ene ordinal masculino vinte e sete chegou ontem às nove :quarenta e cinco ."_l1,
     "A carta nº <vinte e sete> chegou ontem às <_zero> <nove> <:> <quarenta e cinco> <.>"_l1},
    {"Os juros subiram 0,5% em 2026.", "Os juros subiram zero vírgula cinco porcento em dois mil e vinte e seis ."_l1,
     "Os juros subiram <_zero> <,> <cinco> <%> em <dois mil e vinte e seis> <.>"},
    {"Telefone: 3322-1100, ramal 21.",
     "Telefone: três mil e trezentos e vinte e dois ,mil e cem , ramal vinte e um ."_l1,
     "Telefone <:> <3322-1100> <,> ramal <vinte e um> <.>"},
    {"O pedido 2026-0042 foi enviado.", "O pedido dois mil e vinte e seis ,quarenta e dois foi enviado.",
     "O pedido <2026-0042> foi enviado <.>"},
    {"Leia as páginas 10-20 do anexo."_l1, "Leia as páginas dez ,vinte do anexo."_l1,
     "Leia as páginas <10-20> do anexo <.>"_l1},
    {"Faltam 3 dias para 15 de janeiro.", "Faltam três dias para quinze de janeiro."_l1,
     "Faltam <tres> dias para <quinze> de janeiro <.>"},
    {"O voo sai às 7:05 do portão 12."_l1, "O voo sai às sete :cinco do portão doze ."_l1,
     "O voo sai às <sete> <:> <_zero> <cinco> do portão <doze> <.>"_l1},
    {"A conta de R$ 250,00 vence no dia 10.",
     "A conta de érre cifrão duzentos e cinqüenta vírgula zero zero vence no dia dez ."_l1,
     "A conta de R <$> <duzentos e cinquenta> <,> <_zero> <_zero> vence no dia <dez> <.>"},
    {"Junte 1½ xícara, ¼ de colher e ¾ do leite."_l1,
     "Junte um e meio xícara, um quarto de colher e três quartos do leite."_l1,
     "Junte <um> e meio xícara <,> um quarto de colher e três quartos do leite <.>"_l1},
    {"O 3º andar fica na Rua Augusta, 1.500."_l1, "O terceiro andar fica na Rua Augusta, mil e quinhentos .",
     "O terceiro andar fica na Rua Augusta <,> <um> <.> <quinhentos> <.>"},
};

// The rows hold the points where the voices part. The front end reads "1.500" as one number and
// the built-in voice as "um", a point and "quinhentos". A leading zero is dropped by the front
// end, so "05" is "cinco", but spoken as "<_zero>" by the built-in voice. Digits joined by a
// hyphen, as in "10-20", stay one recording name there, while the front end puts a comma between
// two numbers. Fractions and ordinals such as "½" and "3º" become words in both.
TEST(EverydayMail, EachVoiceSaysTheAmountsDatesNumbersAndSignsOfALetter) {
    const test::PrivateHome home;
    // The list comes from the home's abbreviation file and is converted to Latin-1 first, to match
    // the encoding of the sentences.
    const auto abbreviations =
        tts::loadAbbreviations(text::editedTextToLatin1(home.read(R"(c:\zelvin\ustanitts\portug.abr)")));
    const auto saidByTheFrontEnd = [&](std::string_view sentence) {
        const auto words = tts::normalizeText(sentence, abbreviations);
        std::string said;
        // Runs of spaces count as one: splitting "a  b" gives an empty word in the middle, which
        // adds neither text nor a space. The table can then be written with single spaces, though
        // a space before a comma or full stop is kept and does matter.
        for (const auto word : text::split(words, ' '))
            said += text::concat(said.empty() || word.empty() ? "" : " ", word);
        return said;
    };
    for (const auto& letter : everydayMail) {
        // Both checks run even if the first fails, and the sentence is printed to tell the rows
        // apart.
        EXPECT_EQ(saidByTheFrontEnd(letter.sentence), letter.saidByTheFrontEnd) << letter.sentence;
        EXPECT_EQ(saidByTheBuiltInVoice(letter.sentence), letter.saidByTheBuiltInVoice) << letter.sentence;
    }
}

} // namespace
} // namespace quelmar::runtime
