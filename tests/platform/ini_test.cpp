#include "platform/ini_file.h"
#include "tests/support/cases.h"
#include "tests/support/full_disk.h"
#include "tests/support/private_home.h"

#include <gmock/gmock.h>

namespace quelmar::platform {
namespace {

TEST(IniDocument, ReadsValuesWhateverTheirCaseSpacingAndQuotes) {
    const IniDocument document("junk\n[ Um ]\n; a=comment\n a = 1 \nA=2\nb=\nq=\"x y\"\nn=\"N\" <a@b>\n[UM]\nlate=3");
    for (auto [key, value] : Cases{{"A", "1"}, {"b", ""}, {"q", "x y"}, {"n", "\"N\" <a@b>"}, {"late", "3"}})
        EXPECT_EQ(document.value("um", key), value) << key;
    EXPECT_EQ(document.value("um", "missing"), std::nullopt);
}

TEST(IniDocument, AWriteKeepsEveryOtherLineAndTheEncoding) {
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

TEST(IniDocument, AValueCannotAddALine) {
    IniDocument document;
    document.set("S", "K", "a\nEDITOR=evil");
    EXPECT_THAT(document.keyNames("S"), testing::ElementsAre("K"));
}

TEST(IniFile, SeesOutsideChangesAndSurvivesAFailedWrite) {
    const test::PrivateHome home;
    IniFile file(home.files(), "X.INI");
    ASSERT_TRUE(file.write("S", "K", "1"));
    EXPECT_EQ(file.read().value("S", "K"), "1");

    home.write(home.settingsPath("X.INI"), "[S]\nK=22\n");
    EXPECT_EQ(file.read().value("S", "K"), "22");

    const test::FullDisk full(4);
    EXPECT_FALSE(file.write("S", "K", "3"));
    EXPECT_EQ(file.read().value("S", "K"), "22");
}

} // namespace
} // namespace quelmar::platform
