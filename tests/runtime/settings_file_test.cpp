/*
 * Checks which copy of the settings is read and how a leading at sign in a value is replaced,
 * using files in a private home.
 */
#include "runtime/settings_file.h"
#include "tests/support/cases.h"
#include "tests/support/private_home.h"

#include <gtest/gtest.h>

namespace quelmar::runtime {
namespace {

struct Settings : testing::Test {
    test::PrivateHome home;
    // Built from the home's files, so it must be declared after it.
    SettingsFile settings{home.files()};
};

TEST_F(Settings, TheLocalCopyIsReadUntilThereIsASystemCopy) {
    home.write("orbelo.ini", "[ORBELO]\nA=local\n");
    EXPECT_EQ(settings.readOrbeloIni("", "A"), "local");
    EXPECT_EQ(settings.readDirect("ORBELO", "A", "fallback"), "fallback");

    ASSERT_TRUE(settings.write("ORBELO", "B", ""));
    // The write made a system copy, which hides the local one even for keys it lacks. An empty
    // value counts as found, so no fallback is given.
    EXPECT_EQ(settings.readOrbeloIni("", "A"), "");
    EXPECT_EQ(settings.readDirect("ORBELO", "B", "fallback"), "");
    EXPECT_EQ(home.read("orbelo.ini"), "[ORBELO]\nA=local\n");
}

TEST_F(Settings, TheAtSignStandsForTheFamilyDirectory) {
    ASSERT_TRUE(settings.write("ORBELO", "PGMORBELO", R"(c:\a@\b)"));
    // The sign is replaced at the start of a value or after a semicolon, not inside a word.
    for (auto [stored, read] :
         Cases{{"@", R"(c:\a@\b)"}, {R"(@\x;@\y)", R"(c:\a@\b\x;c:\a@\b\y)"}, {"ana@x.br", "ana@x.br"}}) {
        ASSERT_TRUE(settings.write("S", "K", stored));
        EXPECT_EQ(settings.readOrbeloIni("S", "K"), read);
    }

    // The directory's own setting can't refer to itself, so there the sign gives the start folder.
    ASSERT_TRUE(settings.write("ORBELO", "PGMORBELO", R"(@\z)"));
    EXPECT_EQ(settings.readOrbeloIni("", "PGMORBELO"), home.folders().start + R"(\z)");
}

} // namespace
} // namespace quelmar::runtime
