/*
 * Copies, moves and recycles one letter inside a private home and checks names, contents and dates
 * on the disk afterwards. The fixture is rebuilt for each test with a letter of 200,003 bytes
 * dated 100 hours back, so a kept date can be told from a new one. The first two tests make their
 * failing calls before the successful one on the same source, so a failure that harmed it would
 * show further down.
 */
#include "mail/store/letter_copies.h"
#include "tests/support/full_disk.h"
#include "tests/support/private_home.h"

#include <gmock/gmock.h>

namespace quelmar::mail {
namespace {

using testing::ElementsAre;

struct LetterCopies : testing::Test {
    LetterCopies() {
        home.write(source, contents);
        std::filesystem::last_write_time(files.nativePath(source),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(100));
    }

    // Members are initialised in this order: files refers to home, and naming takes counter.
    test::PrivateHome home;
    const platform::FileSystem& files = home.files();
    const std::string source = "c:/in/aM.qel";
    const std::string contents = std::string(200'000, 'x') + "end";
    int counter = 0;
    LetterNaming naming{.oldStyleFileNames = true, .counter = counter};
};

TEST_F(LetterCopies, ACopyKeepsTheDateAndAFailedOneKeepsTheOldFile) {
    home.write("c:/out/aM.qel", "old");
    EXPECT_TRUE(copyFileKeepingDate(files, source, "c:/out/aM.qel", Existing::Keep).failedWith(Error::AlreadyExists));
    EXPECT_TRUE(copyFileKeepingDate(files, source, "c:/none/b", Existing::Keep).failedWith(Error::WriteFailed));
    {
        const test::FullDisk disk(1000);
        EXPECT_TRUE(copyFileKeepingDate(files, source, "c:/out/b", Existing::Keep).failedWith(Error::DiskFull));
        EXPECT_FALSE(moveFileKeepingDate(files, source, "c:/out/aM.qel", Existing::Replace));
    }
    // The failed copies leave no b and no partial file behind, and the failed move leaves the old
    // contents in place.
    EXPECT_THAT(home.list("c:/out"), ElementsAre("aM.qel"));
    EXPECT_EQ(home.read("c:/out/aM.qel"), "old");

    // The date is read first because the move erases the source.
    const auto date = files.info(source)->modified;
    EXPECT_EQ(*moveFileKeepingDate(files, source, "c:/out/aM.qel", Existing::Replace), Original::Erased);
    EXPECT_EQ(home.read("c:/out/aM.qel"), contents);
    EXPECT_EQ(files.info("c:/out/aM.qel")->modified, date);
    EXPECT_FALSE(files.exists(source));
}

TEST_F(LetterCopies, TheRecycleFolderKeepsAnOlderLetterOfTheSameName) {
    // The first call fails while c:/bin does not exist, the second because c:/in is the letter's
    // own folder.
    EXPECT_FALSE(moveToRecycleBin(files, naming, "c:/bin", source));
    EXPECT_FALSE(moveToRecycleBin(files, naming, "c:/in", source));
    EXPECT_THAT(home.list("c:/in"), ElementsAre("aM.qel"));

    // AM.QEL clashes with aM.qel although the case differs, so the newcomer takes number 0 and
    // keeps its mark and extension: 0M.qel.
    home.write("c:/bin/AM.QEL", "older");
    EXPECT_TRUE(moveToRecycleBin(files, naming, "c:/bin", source));
    EXPECT_EQ(home.read("c:/bin/AM.QEL"), "older");
    EXPECT_EQ(home.read("c:/bin/0M.qel"), contents);
    EXPECT_FALSE(files.exists(source));
}

TEST_F(LetterCopies, AnOutboxCopyIsOfTheOtherKindAndDatedNow) {
    home.write("c:/out/x.cpr", "prepared");
    // The kind flips with each copy: x.cpr yields 0.ENV, 0.ENV yields 1.CPR, and the .qel letter
    // yields 2.CPR.
    EXPECT_TRUE(copyToOutbox(files, naming, "c:/out", "c:/out/x.cpr"));
    EXPECT_TRUE(copyToOutbox(files, naming, "c:/out", "c:/out/0.ENV"));
    EXPECT_TRUE(copyToOutbox(files, naming, "c:/out", source));
    EXPECT_TRUE(copyToOutbox(files, naming, "c:/out", "c:/out/gone.ENV").failedWith(Error::ReadFailed));
    {
        const test::FullDisk disk(1000);
        EXPECT_TRUE(copyToOutbox(files, naming, "c:/out", source).failedWith(Error::WriteFailed));
    }
    EXPECT_THAT(home.list("c:/out"), ElementsAre("0.ENV", "1.CPR", "2.CPR", "x.cpr"));
    EXPECT_EQ(home.read("c:/out/1.CPR"), "prepared");
    EXPECT_GT(files.info("c:/out/2.CPR")->modified, files.info(source)->modified);
}

} // namespace
} // namespace quelmar::mail
