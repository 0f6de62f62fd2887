/*
 * Pins down how text passes between Latin-1 and UTF-8, and how it is cut into lines and read as
 * numbers. The suffix _l1 turns a literal of this UTF-8 source into Latin-1 bytes, which the first
 * expectation proves before others lean on it. Most cases are pairs of input and expected output,
 * so a new rule needs only a new pair.
 */
#include "tests/support/cases.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <gmock/gmock.h>

namespace quelmar::text {
namespace {

using testing::ElementsAre;

TEST(Latin1, UpperCasesWithAndWithoutAccents) {
    EXPECT_EQ("ação"_l1, "a\xE7\xE3o");
    EXPECT_EQ(upperCaseAnsi("ação ü1"_l1), "AÇÃO Ü1"_l1);
    EXPECT_EQ(upperCaseNoAccents("Ação, pingüim, avô ñ ÷"_l1), "ACAO, PINGUIM, AVO N X");
    EXPECT_EQ(upperCaseNoAccents("\x87\x82\xA0\xA2\x98\xA4"), "CEAOYN");
}

TEST(Utf8, FoldsToTheNearestLatin1Spelling) {
    // A combining mark joins the letter before it, as c and U+0327 give ç. The last two rows are
    // not valid UTF-8 (a cut sequence, an overlong form, a surrogate), so their bytes come through
    // unchanged.
    for (auto [utf8, latin1] : Cases{{"ação", "ação"_l1},
                                     {"“a” ‘b’ – c… 5€", "\"a\" 'b' - c... 5EUR"},
                                     {"Łódź œ", "Lódz oe"_l1},
                                     {"ac\u0327a\u0303o", "ação"_l1},
                                     {"中😀\uFE0F", "??"},
                                     {"caf\xE9 \xC3", "caf\xE9 \xC3"},
                                     {"\xC0\xAF\xED\xA0\x80", "\xC0\xAF\xED\xA0\x80"}})
        EXPECT_EQ(convertUtf8ToLatin1(utf8), latin1) << utf8;
}

TEST(Utf8, EditedTextIsUtf8OnlyWhenAllOfItIsValid) {
    EXPECT_EQ(editedTextToLatin1("\uFEFFé"), "é"_l1);
    // The first two bytes alone would be a UTF-8 é, but the lone 0xE9 makes the whole text count
    // as Latin-1.
    EXPECT_EQ(editedTextToLatin1("\xC3\xA9 \xE9"), "\xC3\xA9 \xE9");
    EXPECT_EQ(editedTextToUtf8("\x93\xE9\x94"), "“é”");
    EXPECT_EQ(editedTextToUtf8("\uFEFF😀"), "😀");
}

TEST(Utf8, AnyByteBeyondAsciiIsSeenWhereverItStands) {
    // 19 is no multiple of 8 or 16, so the positions also cover a remainder after whole blocks.
    const std::string ascii(19, 'a');
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii(ascii));
    for (std::size_t at = 0; at < ascii.size(); ++at) {
        auto bytes = ascii;
        bytes[at] = '\x80';
        EXPECT_FALSE(isAscii(bytes)) << at;
    }
}

TEST(Strings, SplitsLinesAtEveryKindOfLineEnd) {
    // A carriage return with its line feed is one end, but two line feeds enclose an empty line.
    EXPECT_THAT(splitLines("a\r\nb\rc\n\nd"), ElementsAre("a", "b", "c", "", "d"));
    EXPECT_THAT(splitLines(""), ElementsAre());
    for (const std::size_t length : {255, 256, 257, 1000}) {
        const std::string line(length, 'x');
        EXPECT_THAT(splitLines(line + "\r\n" + line + "\n"), ElementsAre(line, line)) << length;
    }
}

TEST(Strings, ReadsWholeAndLeadingNumbers) {
    EXPECT_EQ(parseInteger(" -12 "), -12);
    EXPECT_EQ(parseInteger("+7"), 7);
    for (const auto* notANumber : {"", "12ab", "+-1", "99999999999"})
        EXPECT_EQ(parseInteger(notANumber), std::nullopt) << notANumber;
    EXPECT_EQ(leadingInteger("12ab"), 12);
    EXPECT_EQ(leadingInteger("ab"), 0);
}

} // namespace
} // namespace quelmar::text
