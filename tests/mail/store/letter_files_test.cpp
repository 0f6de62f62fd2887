/*
 * Checks how letter files get their names, how a name carries kind, read mark and configuration,
 * and how sizes and dates are worded. The fixture fixes the clock and shares one counter between
 * the calls of a test, so the expected numbers depend on the order of those calls. Its folder does
 * not exist until add() first writes to it, which lets several tests begin with the missing
 * folder.
 */
#include "mail/store/file_facts.h"
#include "mail/store/letter_files.h"
#include "tests/support/cases.h"
#include "tests/support/private_home.h"

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>

namespace quelmar::mail {
namespace {

// Gives 6 January 2024, 09:22:03 in local time: months count from 0 and years from 1900. With
// tm_isdst at -1, mktime works out daylight saving itself, so the texts expected below hold in
// whatever time zone the tests run.
platform::Timestamp aSaturday() {
    std::tm local{.tm_sec = 3, .tm_min = 22, .tm_hour = 9, .tm_mday = 6, .tm_mon = 0, .tm_year = 124, .tm_isdst = -1};
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

struct LetterFiles : testing::Test {
    // Each file holds its own name as contents, so after a rename a test can still tell which
    // letter it is looking at.
    void add(std::initializer_list<std::string> names) const {
        for (const auto& name : names)
            home.write(R"(c:\cartas\)" + name, name);
    }

    test::PrivateHome home;
    const platform::FileSystem& files = home.files();
    const std::string folder = R"(c:\cartas)";
    int counter = 0;
    LetterNaming naming{.oldStyleFileNames = true, .now = aSaturday(), .counter = counter};
};

TEST_F(LetterFiles, ANewNameAvoidsTheReadAndTheUnread) {
    // A failure in the missing folder uses up no number.
    EXPECT_TRUE(createLetterFile(files, naming, folder, ".QEL").failedWith(Error::NotFound));
    EXPECT_EQ(counter, 0);

    add({"0M.qel", "1.qel", "3.QEL"});
    // Number 0 is taken by the read 0M.qel and 1 by 1.qel despite its case, so 2 is the first free
    // one. The next call skips 3.QEL in the same way and gets 4M.qel. The backslash added to the
    // folder is not doubled in the path.
    EXPECT_EQ(createLetterFile(files, naming, folder + '\\', ".QEL")->path(), R"(c:\cartas\2.QEL)");
    EXPECT_EQ(*makeUniqueLetterFileName(files, naming, folder, "M.qel"), R"(c:\cartas\4M.qel)");

    // Dated names go on with the same counter, hence E5 and then E6. In the prefix, letters,
    // digits, the underscore and the hyphen stay, while é, the blank, dots, slash and # are
    // dropped; a further underscore joins it to the date.
    naming.oldStyleFileNames = false;
    EXPECT_EQ(*makeUniqueLetterFileName(files, naming, folder, ".CPR"), R"(c:\cartas\20240106H092203E5.CPR)");
    naming.fileNamePrefix = buildFileNamePrefix("Conta_é ../#2-"_l1);
    EXPECT_EQ(*makeUniqueLetterFileName(files, naming, folder, ".ENV"), R"(c:\cartas\Conta_2-_20240106H092203E6.ENV)");
}

TEST_F(LetterFiles, AnIncomingLetterIsListedOnlyOnceNamedAndOnlyUnderAFreeName) {
    EXPECT_TRUE(createIncomingLetterFile(files, folder).failedWith(Error::NotFound));
    add({"0M.qel", "1.QEL"});
    {
        // Leaving the block without commit() discards this file; the count of three at the end of
        // the test would otherwise be four.
        auto abandoned = createIncomingLetterFile(files, folder);
        abandoned->write("half");
    }
    auto incoming = createIncomingLetterFile(files, folder);
    incoming->write("whole");
    EXPECT_EQ(files.listNames(folder)->size(), 2U);
    ASSERT_TRUE(incoming->commit(platform::Sync::Soon));
    // Even when committed, the incoming file stays out of the listing until it is given a letter's
    // name.
    EXPECT_EQ(files.listNames(folder)->size(), 2U);

    EXPECT_EQ(*nameIncomingLetterFile(files, naming, folder, ".QEL", incoming->path()), R"(c:\cartas\2.QEL)");
    EXPECT_EQ(home.read(R"(c:\cartas\2.QEL)"), "whole");
    EXPECT_EQ(home.read(R"(c:\cartas\1.QEL)"), "1.QEL");
    // This iterates over the real directory, so it would also see a leftover that listNames leaves
    // out.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.nativePath(folder)), {}), 3);
}

TEST_F(LetterFiles, TheReadMarkNeverReplacesOrHidesALetter) {
    struct Case {
        std::string name;
        ReadMark mark;
        std::string_view newName;
    };
    // The cases run one after another in one folder and share the counter. d.QEL cannot become dM
    // because dM.QEL exists, so it gets 0M.qel; eM.QEL likewise finds e.qel and gets 1.QEL. Taking
    // the mark from M.QEL would leave no name at all, so it becomes 2.QEL. A letter that already
    // has the wanted mark, cM.qel, keeps its name.
    add({"a.QEL", "bM.QEL", "cM.qel", "d.QEL", "dM.QEL", "e.qel", "eM.QEL", "M.QEL"});
    for (const auto& [name, mark, newName] : {Case{"a.QEL", ReadMark::Read, "aM.qel"},
                                              {"bM.QEL", ReadMark::Unread, "b.QEL"},
                                              {"cM.qel", ReadMark::Read, "cM.qel"},
                                              {"d.QEL", ReadMark::Read, "0M.qel"},
                                              {"eM.QEL", ReadMark::Unread, "1.QEL"},
                                              {"M.QEL", ReadMark::Unread, "2.QEL"}}) {
        EXPECT_EQ(*renameForReadMark(files, naming, folder, name, mark), newName);
        EXPECT_EQ(home.read(folder + '/' + std::string(newName)), name);
    }
    EXPECT_EQ(home.list(folder).size(), 8U);
    EXPECT_FALSE(renameForReadMark(files, naming, folder, "sumiu.QEL", ReadMark::Read));
}

TEST_F(LetterFiles, AreCountedByKind) {
    EXPECT_EQ(countLettersOfKind(files, folder, LetterKind::Received), 0);
    // Received letters are a, bM and cm, the last two being read in either case of the mark. The
    // dot file, the folder pasta.QEL and the longer extension .QELX do not count.
    add({"a.QEL", "bM.qel", "cm.QEL", ".oculta.QEL", "pasta.QEL/x", "a.QELX", "aM.CPR", "a.env", "b.ENV"});
    for (const auto& [kind, count] : CasesOf<LetterKind, int>{{LetterKind::Received, 3},
                                                              {LetterKind::Read, 2},
                                                              {LetterKind::Unread, 1},
                                                              {LetterKind::Prepared, 1},
                                                              {LetterKind::Transmitted, 2}})
        EXPECT_EQ(countLettersOfKind(files, folder, kind), count) << static_cast<char>(kind);
}

TEST(LetterNames, TellTheConfigurationThatTheyWereMadeInOnlyWhereTheNameWasMadeSo) {
    // name, its configuration's prefix, and whether "Ana" takes it as its own and sends it
    struct Case {
        std::string_view name, prefix;
        bool isAnas, isSentByAna;
    };
    // The prefix counts only before a complete date and counter, and is compared whole but without
    // regard to case: ANA is Ana's, ANA2 and Ana_X are not. A name without a prefix belongs to no
    // configuration, yet any configuration may send it.
    for (const auto& [name, prefix, isAnas, isSentByAna] : {
             Case{"Ana_20270105H041357E0.QEL", "Ana", true, true},
             {"ANA_20270105H041357E12M.qel", "ANA", true, true},
             {"ANA2_20270105H041357E0.QEL", "ANA2", false, false},
             {"An_20270105H041357E0.CPR", "An", false, false},
             {"Ana_X_20270105H041357E3.CPR", "Ana_X", false, false},
             {"Ana_20270105H041357E.CPR", "", false, true}, // no counter
             {"Ana_2027015H041357E1.CPR", "", false, true}, // no day
             {"Ana_resposta.CPR", "", false, true},
             {"20270105H041357E4.CPR", "", false, true},
             {"_20270105H041357E4.CPR", "", false, true},
             {"7.CPR", "", false, true},
         }) {
        EXPECT_EQ(configurationPrefixOf(name), prefix) << name;
        EXPECT_EQ(isLetterOfConfiguration(name, "Ana"), isAnas) << name;
        EXPECT_EQ(isLetterToSendIn(name, "Ana"), isSentByAna) << name;
        EXPECT_EQ(isLetterToSendIn(name, ""), prefix.empty()) << name;
    }
}

TEST(FileFacts, AreWrittenForTheUser) {
    // Sizes below 65536 are written in bytes with a trailing blank, larger ones in K. Exactly half
    // a K rounds down: 66048 bytes are 64.5K and give 64K, one byte more gives 65K.
    for (const auto& [bytes, size] :
         CasesOf<int, std::string_view>{{65535, "65535 "}, {65536, "64K"}, {65536 + 512, "64K"}, {65536 + 513, "65K"}})
        EXPECT_EQ(formatSize(bytes), size);
    EXPECT_EQ(formatFileDate(aSaturday()) + ' ' + formatFileTime(aSaturday()), "06/01/2024 09:22:03");
    EXPECT_EQ(getWeekdayName(aSaturday()), "Sábado"_l1);
    // The dot belongs to the folder a.b, not to the file name c.
    EXPECT_FALSE(hasFileExtension(R"(c:\a.b\c)"));
}

} // namespace
} // namespace quelmar::mail
