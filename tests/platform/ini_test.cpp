/*
 * Checks how IniDocument reads and edits settings text in memory, and how IniFile keeps such a
 * document in step with the disk. An edit touches a single line and leaves the rest, encoding
 * included, as it was, unless the new value cannot be spelled in Latin-1.
 */
#include "platform/ini_file.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/private_home.h"
#include "text/utf8.h"

#include <gmock/gmock.h>

namespace quelmar::platform {
namespace {

TEST(IniDocument, ReadsValuesWhateverTheirCaseSpacingAndQuotes) {
    // The first of two equal keys wins, so A is 1 and not 2, and a section that comes twice is
    // read as one. Quotes come off only when they enclose the whole value, as in q but not in n.
    const IniDocument document("junk\n[ Um ]\n; a=comment\n a = 1 \nA=2\nb=\nq=\"x y\"\nn=\"N\" <a@b>\n[UM]\nlate=3");
    for (auto [key, value] : Cases{{"A", "1"}, {"b", ""}, {"q", "x y"}, {"n", "\"N\" <a@b>"}, {"late", "3"}})
        EXPECT_EQ(document.value("um", key), value) << key;
    EXPECT_EQ(document.value("um", "missing"), std::nullopt);
}

TEST(IniDocument, AWriteKeepsEveryOtherLineAndTheEncoding) {
    // A new key goes before the blank lines that end its section, and a new section goes to the
    // end. Setting the value that is already there leaves the line alone, with its spaces and
    // quotes.
    for (auto [before, after] : Cases{{"", "[S]\nK=é\n"},
                                      {"; çà\r\n[s]\r\nk = old\r\nz=1", "; çà\r\n[s]\r\nk=é\r\nz=1"},
                                      {"; çà\n[S]\nz=1\n\n; next\n[T]\n"_l1, "; çà\n[S]\nz=1\nK=é\n\n; next\n[T]\n"_l1},
                                      {"\uFEFF[T]\nx=中", "\uFEFF[T]\nx=中\n[S]\nK=é\n"},
                                      {"[S]\n K = \"é\"\n", "[S]\n K = \"é\"\n"}}) {
        IniDocument document(before);
        document.set("S", "K", "é"_l1);
        EXPECT_EQ(document.toBytes(), after);
    }
}

TEST(IniDocument, AValueInUtf8MakesTheFileUtf8OnlyWhenLatin1CannotSpellIt) {
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"; é\n[S]\nz=à\n"_l1, "Bia 🌸", "; é\n[S]\nz=à\nK=Bia 🌸\n"},
        {"; é\r\n[S]\r\nk=\"Bia ?\"\r\n"_l1, "Иван", "; é\r\n[S]\r\nk=Иван\r\n"},
        {"; é\n[S]\n"_l1, "Zoé", "; é\n[S]\nK=Zoé\n"_l1},
        {"\uFEFF[S]\nx=中\n", "Zoé", "\uFEFF[S]\nx=中\nK=Zoé\n"},
        {"[S]\nk= \"Bia 🌸\" \n", "Bia 🌸", "[S]\nk= \"Bia 🌸\" \n"},
    };
    for (const auto& [before, value, after] : cases) {
        IniDocument document(before);
        document.setInUtf8("S", "K", value);
        EXPECT_EQ(document.toBytes(), after) << before;
        EXPECT_EQ(document.valueInUtf8("S", "K"), value);
        // The Latin-1 view of the same value has a question mark for the flower.
        EXPECT_EQ(document.value("S", "K"), text::convertUtf8ToLatin1(value));
    }
    IniDocument latin1("[S]\nK=é\n"_l1);
    EXPECT_EQ(latin1.valueInUtf8("S", "K"), "é");
    IniDocument utf8("[S]\nK=Bia 🌸\n");
    // The text equals the stored value as seen in Latin-1, so the line must not be rewritten and
    // the flower is kept.
    utf8.set("S", "K", "Bia ?"); // what was read in Latin-1, written back
    EXPECT_EQ(utf8.toBytes(), "[S]\nK=Bia 🌸\n");
}

TEST(IniDocument, AValueCannotAddALine) {
    IniDocument document;
    // Written as it is, the line break would make EDITOR a second key.
    document.set("S", "K", "a\nEDITOR=evil");
    EXPECT_THAT(document.keyNames("S"), testing::ElementsAre("K"));
}

TEST(IniFile, SeesOutsideChangesAndSurvivesAFailedWrite) {
    const test::PrivateHome home;
    IniFile file(home.files(), "X.INI");
    ASSERT_TRUE(file.write("S", "K", "1"));
    EXPECT_EQ(file.read().value("S", "K"), "1");

    // Written past IniFile, so a copy that it remembers from its own write must not be used.
    home.write(home.settingsPath("X.INI"), "[S]\nK=22\n");
    EXPECT_EQ(file.read().value("S", "K"), "22");

    const test::FullDisk full(4);
    EXPECT_FALSE(file.write("S", "K", "3"));
    // The value that failed to reach the disk must not linger in memory either.
    EXPECT_EQ(file.read().value("S", "K"), "22");
}

} // namespace
} // namespace quelmar::platform
