/*
 * Gives a character its spoken Portuguese name from two tables indexed by character code. The
 * ASCII table is tried first with the character as it is, then the Latin-1 table with its capital.
 * Whatever neither table covers, such as control characters and the codes 127 to 160, is spelt out
 * as a number.
 */
#include "tts/character_names.h"

#include "text/latin1.h"
#include "text/strings.h"
#include "tts/number_words.h"

namespace quelmar::tts {
namespace {

// clang-format off
constexpr std::size_t firstAsciiCode = 32;
// One entry for each code from 32 to 126, without gaps: "0" has code 48 and so takes entry 16,
// "zéro". An entry added or left out would shift all the names after it. Small letters have
// entries of their own here, so their names can differ from those of the capitals.
constexpr std::string_view asciiNames[] = {
    /*  32 */ "espaço"_l1, "exclamação"_l1, "aspas", "sustenido", "cifrão"_l1, "porcento", "é comercial"_l1,
    /*  39 */ "apóstrofo"_l1, "abre parênteses"_l1, "fecha parênteses"_l1, "asterisco", "mais", "vírgula"_l1,
    /*  45 */ "traço"_l1, "ponto", "barra", "zéro"_l1, "um", "dois", "três"_l1, "quatro",
    /*  53 */ "cinco", "seis", "séte"_l1, "oito", "nóve"_l1, "dois pontos", "ponto e vírgula"_l1, "menor que",
    /*  61 */ "igual", "maior que", "interrogação"_l1, "arrôba"_l1, "a", "bê"_l1, " sê"_l1, " dê"_l1,
    /*  69 */ "é"_l1, "éfe"_l1, "jê"_l1, "agá"_l1, "i", "jóta"_l1, "cá"_l1, "éle"_l1,
    /*  77 */ "ême"_l1, "êne"_l1, "ó"_l1, "pê"_l1, "quê"_l1, "érre"_l1, "ésse"_l1, "tê"_l1,
    /*  85 */ "u", "vê"_l1, "dábliu"_l1, "xis", "ípsilon"_l1, "zê"_l1, "abre colchete", "barra invertida",
    /*  93 */ "fecha colchete", "circunflexo", "sublinhado", "crase", "a", "bê"_l1, " sê"_l1, " dê"_l1,
    /* 101 */ "é"_l1, "éfe"_l1, "jê"_l1, "agá"_l1, "i", "jota", "cá"_l1, "éle"_l1,
    /* 109 */ "ême"_l1, "ene", "ó"_l1, "pê"_l1, "quê"_l1, "érre"_l1, "ésse"_l1, "tê"_l1,
    /* 117 */ "u", "vê"_l1, "dábliu"_l1, "xis", "ípsilon"_l1, "zê"_l1, "abre chave", "barra vertical",
    /* 125 */ "fecha chave", "til",
};

constexpr std::size_t firstLatin1Code = 161;
// Covers 161 to 220, again without gaps. Accented letters stand here only as capitals.
constexpr std::string_view latin1Names[] = {
    /* 161 */ "exclamação reversa"_l1, "centavos de dólar"_l1, "libras", "símbolo de moeda"_l1, "iene",
    /* 166 */ "barra interrompida", "parágrafo"_l1, "trema", "copyright", "ordinal feminino",
    /* 171 */ "Aspas angulares esquerdas", "negação"_l1, "hífen"_l1, "Marca registrada", "mácron"_l1, "grau",
    /* 177 */ "mais ou menos", "elevado ao quadrado", "elevado ao cubo", "acento agudo", "mi", "pi",
    /* 183 */ "ponto no meio", "cedilha", "expoente um", "ordinal masculino", "aspas angulares direitas",
    /* 188 */ "um quarto", "um meio", "três quartos"_l1, "interrogação reversa"_l1, "A grave", "A agudo",
    /* 194 */ "A circunflexo", "A com til", "A com trema", "A bola", "A É"_l1, "Cê cedilha"_l1, "É grave"_l1,
    /* 201 */ "É agudo"_l1, "É circunflexo"_l1, "É com trema"_l1, "I grave", "I agudo", "I circunflexo",
    /* 207 */ "I com trema", "Dê cortado"_l1, "N com til", "Ó grave"_l1, "Ó agudo"_l1, "Ó circunflexo"_l1,
    /* 213 */ "Ó com til"_l1, "Ó tremado"_l1, "vezes", "Ó cortado"_l1, "U grave", "U agudo", "U circunflexo",
    /* 220 */ "U com trema",
};
// clang-format on

} // namespace

std::string characterName(char c) {
    if (c == "÷"_l1[0]) // It lies among the small letters, where its capital would be the multiplication sign.
        return "dividido por";
    // A plain char may be negative beyond ASCII, so the tables go by this code instead.
    const std::size_t code = text::codeOf(c);
    if (code >= firstAsciiCode && code < firstAsciiCode + std::size(asciiNames))
        return std::string(asciiNames[code - firstAsciiCode]);
    // Small accented letters share the name of their capital: "á", 225, becomes "Á", 193, and
    // takes entry 32, "A agudo".
    const std::size_t capital = text::codeOf(text::upperCaseAnsi(c));
    if (capital >= firstLatin1Code && capital < firstLatin1Code + std::size(latin1Names))
        return std::string(latin1Names[capital - firstLatin1Code]);
    // The number is the code of the character itself, not that of its capital.
    return text::concat(" código "_l1, cardinalWords(code));
}

} // namespace quelmar::tts
