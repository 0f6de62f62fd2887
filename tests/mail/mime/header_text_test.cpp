/*
 * Checks how header values are prepared for display, sorting and writing: encoded words become
 * Latin-1 text, subjects take a normal form from which the written and shown forms are made, dates
 * become Portuguese text and a sort key, and addresses yield a name. Each test passes a table of
 * values through these functions, including cut or malformed ones, which must still give a
 * definite result.
 */
#include "mail/mime/addresses.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_date.h"
#include "mail/mime/subjects.h"
#include "tests/support/cases.h"

#include <gmock/gmock.h>

namespace quelmar::mail {
namespace {

TEST(HeaderText, BecomesPlainLatin1) {
    // Blanks between two encoded words vanish, and a character split across them, C3 in one and A7
    // in the next, is joined before conversion. What Latin-1 lacks is replaced: the euro sign by
    // EUR, the emoji by a question mark. Encoded line breaks become blanks, so a decoded value
    // stays on one line. A word that is cut off stays as it was.
    for (const auto& [value, decoded] : Cases{
             {"Re: =?ISO-8859-1?q?S=E3o_Paulo?= mundo", "Re: São Paulo mundo"_l1},
             {"=?utf-8?B?YV9i?= e =?utf-8?Q?c=5Fd?=", "a_b e c_d"},
             {"=?utf-8?Q?pala?= \t =?iso-8859-1?Q?vr=E3o?=", "palavrão"_l1},
             {"=?utf-8?Q?a=C3?= =?UTF-8?B?p8Ojbw==?=", "ação"_l1},
             {"=?utf-8*pt?Q?=E2=80=9Ca=E2=80=9D_=E2=82=AC_=F0=9F=98=80_=E9?=", "\"a\" EUR ? é"_l1},
             {"=?Windows-1252?Q?a_=96_b=85?= =?iso-8859-15?Q?=A4?=", "a - b...EUR"},
             {"ação — =?iso-8859-1?Q?=C3=A9?=", "ação - Ã©"_l1},
             {"ação"_l1, "ação"_l1},
             {"=?utf-8?Q?a=0D=0ARCPT_TO:<x>=00?=", "a  RCPT TO:<x>"},
             {"2+2=? Quatro? =?utf-8?Q?sim?=", "2+2=? Quatro? sim"},
             {"=?utf-8?Q?cortad", "=?utf-8?Q?cortad"},
             {"=?utf-8?X?abc?==?iso-8859-1?B?\?=", "abc"},
         })
        EXPECT_EQ(decodeHeaderText(value), decoded) << value;
    EXPECT_EQ(encodeHeaderWord("Olá"_l1), "=?iso-8859-1?B?T2zh?=");
}

TEST(Subjects, KeepOneTagAndOnePrefix) {
    // The normal form is prefix, tag, blank and text, so a subject with neither prefix nor tag
    // begins with a blank. A tag that came before the prefix stays before it, and later prefixes
    // and tags are dropped. The re: in Sobre: or Ampère: is no prefix, since a letter precedes it,
    // nor is Fwd: without a blank after it.
    for (const auto& [subject, normalised] : Cases{{"Oi", " Oi"},
                                                   {"", " "},
                                                   {"Re: [lista] RE: Oi", "Re: [lista] Oi"},
                                                   {" [lista] RES: Re: Teste", "[lista] RES: Teste"},
                                                   {"fw: Encontro", "fw:  Encontro"},
                                                   {"Re: Fwd: Festa", "Re:  Festa"},
                                                   {"FWD: [lista] fwd: Festa", "FWD: [lista] Festa"},
                                                   {"Fwd:Festa", " Fwd:Festa"},
                                                   {"Aviso [a] de [b]hoje", "[a] Aviso  de hoje"},
                                                   {"a] sem [fim", " a] sem [fim"},
                                                   {"Sobre: x (enc: Valores: y)", " Sobre: x (Valores: y)"},
                                                   {"Ampère: x"_l1, " Ampère: x"_l1}})
        EXPECT_EQ(normaliseSubject(subject), normalised) << subject;
    // Undoes the marks of the normal form: the leading blank goes and the double blank after a
    // prefix becomes one. A double blank further inside the text stays.
    for (const auto& [kept, written] : Cases{{"Re:  Festa junina", "Re: Festa junina"},
                                             {" Oi", "Oi"},
                                             {"Re: [lista] Oi", "Re: [lista] Oi"},
                                             {"[lista] RES: Teste", "[lista] RES: Teste"},
                                             {"[a] Aviso  de hoje", "[a] Aviso  de hoje"},
                                             {" ", ""}})
        EXPECT_EQ(writtenSubject(kept), written) << kept;
    // Only a pair of quotes that encloses the whole subject, with no other inside, is taken away.
    for (const auto& [kept, shown] : Cases{{R"( "Oi" )", "Oi"},
                                           {R"("a" e "b")", R"("a" e "b")"},
                                           {R"(""a"")", R"(""a"")"},
                                           {R"( ele disse "sim")", R"(ele disse "sim")"},
                                           {R"( "sim" disse ele)", R"("sim" disse ele)"},
                                           {" \"", "\""},
                                           {R"( "")", ""}})
        EXPECT_EQ(shownSubject(kept), shown) << kept;
}

TEST(HeaderDates, AreReadWhateverTheSpacing) {
    struct Case {
        std::string_view date, shortForm, longForm, sortKey;
    };
    // The time stays as the sender wrote it, with the zone ignored. Years up to 49 count as 2049
    // and from 50 as 1950. For 31 February, which has no weekday, the sender's is used. A month
    // name that isn't English leaves the long form empty and goes into the sort key unchanged, and
    // the last two dates give nothing at all.
    for (const auto& [date, shortForm, longForm, sortKey] : {
             Case{"Fri,  5 Jan 2024 14:22:33 -0300", "Sexta 5/1/2024", "Sexta, 5 de Janeiro de 2024 14:22",
                  "20240105142233"},
             // The weekday is the date's, whatever the sender wrote; a year of two digits has its century added.
             {"Sun, 7 May 95 10:00:00 GMT", "Domingo 7/5/1995", "Domingo, 7 de Maio de 1995 10:00", "19950507100000"},
             {"Sun, 3 Jan 07 08:09:10 -0200", "Quarta 3/1/2007", "Quarta, 3 de Janeiro de 2007 08:09",
              "20070103080910"},
             {"Mon, 31 Dec 49 23:59:59 +0000", "Sexta 31/12/2049", "Sexta, 31 de Dezembro de 2049 23:59",
              "20491231235959"},
             {"Sat, 1 Jan 50 00:00:00 +0000", "Domingo 1/1/1950", "Domingo, 1 de Janeiro de 1950 00:00",
              "19500101000000"},
             {"Thu, 31 Feb 2024 14:22:33", "Quinta 31/2/2024", "Quinta, 31 de Fevereiro de 2024 14:22",
              "20240231142233"},
             {"05 Mar  2024 9:07 +0000 (UTC)", " 05/3/2024", "05 de Março de 2024 9:07"_l1, "20240305090700"},
             {"Tue,31 Dec 2024 23:59:01 GMT", "Terça 31/12/2024"_l1, "Terça, 31 de Dezembro de 2024 23:59"_l1,
              "20241231235901"},
             {"Seg, 5 Fev 2024 14:22:33", "Seg 5/Fev/2024", "", "2024Fev05142233"},
             {"5 Jan 2024 14:22", "", "", ""},
             {"Mon, 5 Jan 2024 sem hora", "", "", ""},
         }) {
        EXPECT_EQ(formatHeaderDate(date, DateForm::Short), shortForm);
        EXPECT_EQ(formatHeaderDate(date, DateForm::Long), longForm);
        // The key is year, month, day, hour, minute and second with leading zeros, so 9:07 without
        // seconds ends in 090700 and keys sort as text.
        EXPECT_EQ(makeDateSortKey(date), sortKey);
    }
}

TEST(Addresses, GiveTheirNameAndNumber) {
    // A comment in parentheses gives the name. Without one the quotes go and the address stays,
    // and a parenthesis that never closes counts as ordinary text.
    for (const auto& [address, name] :
         Cases{{"conta ( Caixa ) ", "Caixa"}, {R"("Ana" <a@x>)", "Ana <a@x>"}, {" x (", "x ("}})
        EXPECT_EQ(extractCommentName(address), name);
    // Two addresses need no comma between them, but an @ inside quotes doesn't count as one.
    for (const auto& [value, several] : CasesOf<std::string_view, bool>{
             {"<a@x>, <b@x>", true}, {"a@x b@x", true}, {R"("a@x" <a@x>)", false}, {"a@x", false}})
        EXPECT_EQ(hasSeveralAddresses(value), several) << value;
    // The brackets have to go first, because they enclose the quotes.
    EXPECT_EQ(stripQuotes(stripAngleBrackets(R"( <"a"> )")), "a");
    // A single quote mark is removed as well, unlike in shownSubject, which keeps it.
    EXPECT_EQ(stripQuotes("\""), "");
}

} // namespace
} // namespace quelmar::mail
