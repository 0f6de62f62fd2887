/*
 * Exercises the in-memory list of a folder's letters: its filter and order, sorting, header
 * loading, read marks and the removal of duplicates. A list is a snapshot, so several tests delete
 * a file behind its back to see how a stale entry is handled. Calling list() again reads the
 * folder afresh, which is how the duplicate tests see what was really removed. Expected orders are
 * written as file names without their extension, where a trailing M is the read mark.
 */
#include "mail/store/duplicates.h"
#include "mail/store/letter_list.h"
#include "platform/path.h"
#include "tests/support/cases.h"
#include "tests/support/private_home.h"
#include "text/strings.h"

#include <gmock/gmock.h>

namespace quelmar::mail {
namespace {

using testing::ElementsAre;

struct Letters : testing::Test {
    Letters() { EXPECT_TRUE(files.makeFolders(folder)); }

    // Writes a letter dated by its arrival hour; without one, letters share the same date. An
    // existing file is replaced, which later serves as an edit made behind a list's back.
    void add(std::string_view name, std::string_view bytes = {}, int arrival = 0) const {
        auto file = *files.replace(platform::joinPath(folder, name));
        file.write(bytes);
        file.setModified(platform::Timestamp(std::chrono::hours(1000 + arrival)));
        EXPECT_TRUE(file.commit(platform::Sync::Later));
    }

    LetterList list(LetterKind kind = LetterKind::Received, std::string_view prefix = {}) const {
        return {files, folder, kind, prefix};
    }

    /// The names without their extension, with blanks between them.
    static std::string namesOf(const LetterList& letters) {
        std::string names;
        for (const auto& entry : letters)
            names += entry.letter->fileName.substr(0, entry.letter->fileName.find('.')) + ' ';
        return std::string(text::trim(names));
    }

    test::PrivateHome home;
    const platform::FileSystem& files = home.files();
    const std::string folder = "c:/cartas";
};

TEST_F(Letters, AreListedByKindAndPrefixInTheOrderOfTheirNumbers) {
    for (const auto* name : {"A_20270105H041357E10.QEL", "A_20270105H041357E9M.qel", "a_20270105H041357E11.QEL",
                             "A2_20270105H041357E1.QEL", "b.QEL", "A_20270105H041357E1.CPR"})
        add(name, "12");
    // Numbers compare by value, so 9 comes before 10, where plain text order would reverse them.
    // Neither the case of the prefix nor the read mark disturbs this, and the .CPR file is no
    // received letter.
    EXPECT_EQ(namesOf(list()), "A2_20270105H041357E1 A_20270105H041357E9M A_20270105H041357E10 "
                               "a_20270105H041357E11 b");
    // Prefix A takes a_ but not A2_, and the kind Unread leaves out the letter marked M.
    EXPECT_EQ(namesOf(list(LetterKind::Unread, "A")), "A_20270105H041357E10 a_20270105H041357E11");
    EXPECT_TRUE(LetterList(files, "c:/nenhuma", LetterKind::Received).empty());

    auto letters = list();
    // The flags go by position and drop the A2 letter; position 1 is then the letter numbered 10.
    // Three letters of 2 bytes remain, hence the total of 6.
    letters.removeLettersFromList({true, false, false, false, false});
    letters.removeLetterFromList(1);
    EXPECT_EQ(namesOf(letters), "A_20270105H041357E9M a_20270105H041357E11 b");
    EXPECT_EQ(letters.totalSize(), 6U);
}

TEST_F(Letters, SortByEachKey) {
    // The headers mix forms on purpose of the keys: a has a quoted name, b a bare address and a
    // date without weekday, c an address in brackets and a GMT date. From sorts a by Érico,
    // between dora and fabio, not by z@x, and accented letters sort beside their plain ones.
    // Letters a and c share an arrival time, so sorting by file date leaves them in listed order.
    add("a.QEL", "Subject: Zebra\nFrom: \"Érico\" <z@x>\nTo: <b@x>\nDate: Sat, 9 Nov 2024 10:00:00 -0300\n", 2);
    add("b.QEL",
        "Subject: água\nFrom: fabio@x\nTo: a@x\nDate: 10 Nov 2024 09:00:00 -0300\n\ncorpo bem mais longo que os outros",
        1);
    add("c.QEL", "Subject: Bola\nFrom: <dora@x>\nTo: c@x\nDate: Mon,  5 Feb 2024 23:00:00 GMT\n", 2);
    for (const auto& [key, names] : CasesOf<SortKey, std::string_view>{{SortKey::FileDate, "b a c"},
                                                                       {SortKey::Size, "c a b"},
                                                                       {SortKey::Date, "c a b"},
                                                                       {SortKey::Subject, "b c a"},
                                                                       {SortKey::From, "c a b"},
                                                                       {SortKey::To, "b a c"}}) {
        // A fresh list for each key keeps the order left by one sort from influencing the next.
        auto letters = list();
        EXPECT_TRUE(letters.loadLetterHeader(1)); // Keys from the list and from the files must agree.
        EXPECT_TRUE(letters.sortLetters(key));
        EXPECT_EQ(namesOf(letters), names) << static_cast<int>(key);
    }
}

TEST_F(Letters, ASortTellsOfAVanishedLetterAndMayBeCancelled) {
    add("a.QEL", "Subject: 2");
    add("b.QEL", "Subject: 1");
    add("c.QEL", "Subject: 3");
    auto letters = list();
    EXPECT_TRUE(files.remove(letters.pathOf(2)));
    // Size comes from the list itself, so this sort does not notice that c is gone. The three
    // sizes are equal and the order stays.
    EXPECT_TRUE(letters.sortLetters(SortKey::Size));
    // Progress refuses at the second letter, and the cancelled sort leaves the order untouched.
    EXPECT_TRUE(
        letters.sortLetters(SortKey::Subject, [](std::size_t done) { return done < 2; }).failedWith(Error::Cancelled));
    EXPECT_EQ(namesOf(letters), "a b c");
    // The sort reports the missing file but still takes effect: c has no subject and comes first,
    // then b with 1 and a with 2.
    EXPECT_TRUE(letters.sortLetters(SortKey::Subject).failedWith(Error::NotFound));
    EXPECT_EQ(namesOf(letters), "c b a");
}

TEST_F(Letters, ManyAreReadOnSeveralThreadsAndSortAsFewDo) {
    constexpr int count = 500;
    const auto keyOf = [](int number) { return number * 7 % count; }; // each from 0 to 499 once
    // Padding to three digits makes text order equal number order: 143.QEL has 1001 % 500 = 1 and
    // gets the subject 001.
    for (int number = 0; number < count; ++number)
        add(std::to_string(number) + ".QEL",
            text::concat("Subject: ", text::padWithZeros(std::to_string(keyOf(number)), 3), "\n\n"));
    auto letters = list();
    EXPECT_TRUE(files.remove(letters.pathOf(251)));
    std::size_t heard = 0;
    // The callback returns true for every count from 1 up, so it never cancels. The vanished
    // letter is counted too, as the last count heard is 500.
    EXPECT_TRUE(letters.sortLetters(SortKey::Subject, [&](std::size_t done) { return (heard = done) > 0; })
                    .failedWith(Error::NotFound));
    EXPECT_EQ(heard, std::size_t{count});
    ASSERT_EQ(letters.size(), std::size_t{count});
    EXPECT_EQ(letters[0].letter->fileName, "251.QEL"); // unread, so first
    // Starts at 2 because the letter at 0 has no subject to compare; place 1 is the first with a
    // key.
    for (std::size_t place = 2; place < letters.size(); ++place)
        EXPECT_LT(keyOf(std::stoi(letters[place - 1].letter->fileName)),
                  keyOf(std::stoi(letters[place].letter->fileName)));
}

TEST_F(Letters, AHeaderIsReadWholeWhereverABlockEndsAndAgainAfterAnEdit) {
    // Moves the start of the Subject line byte by byte from offset 4065 to 4104, so that the line
    // ends, the fold and the empty line each fall on many different offsets. The fold shrinks to
    // one blank, the subject keeps the blank after its colon, and the To line in the body is
    // ignored.
    for (std::size_t padding = 4060; padding < 4100; ++padding) {
        add("a.QEL", "X: " + std::string(padding, 'x') + "\r\nSubject: um\r\n   dois\r\nTo: a\r\n\r\nTo: corpo");
        auto letters = list();
        EXPECT_TRUE(letters.loadLetterHeader(0));
        EXPECT_EQ(letters[0].letter->subject + letters[0].letter->to, " um doisa") << padding;
    }

    auto letters = list();
    letters[0].selected = true;
    EXPECT_TRUE(letters.loadLetterHeader(0));
    add("a.QEL", "To: b");
    // Reloading drops the old subject, which the new file lacks, and updates the size to the 5
    // bytes of "To: b", but keeps the selection.
    EXPECT_TRUE(letters.reloadLetterHeader(0));
    EXPECT_EQ(letters[0].letter->subject + letters[0].letter->to, "b");
    EXPECT_EQ(letters[0].letter->fileSize, 5U);
    EXPECT_TRUE(letters[0].selected);
}

TEST_F(Letters, AllFollowTheFirstOnesReadMarkUntilOneFails) {
    for (const auto* name : {"a.QEL", "bM.QEL", "c.QEL", "d.QEL"})
        add(name);
    int counter = 0;
    const LetterNaming naming{.counter = counter};
    auto letters = list();
    // The first letter is unread, so the whole list becomes read and bM.QEL stays as it is.
    EXPECT_EQ(*letters.toggleAllReadMarks(naming), ReadMark::Read);
    EXPECT_EQ(*letters.toggleReadMark(1, naming), ReadMark::Unread);
    EXPECT_THAT(home.list(folder), ElementsAre("aM.qel", "b.QEL", "cM.qel", "dM.qel"));

    EXPECT_TRUE(files.remove(letters.pathOf(2)));
    // Now the first letter is read, so the target is unread: a is renamed, b already fits, the
    // missing cM fails, and dM is never reached.
    EXPECT_FALSE(letters.toggleAllReadMarks(naming));
    EXPECT_EQ(namesOf(letters), "a b cM dM");
}

struct Duplicates : Letters {
    // The file gets exactly the given size, so the tests control size differences to the byte.
    // Size 0 cuts away the Message-ID too and leaves an empty file.
    void addCopy(std::string_view name, std::string_view messageId, std::size_t size) const {
        add(text::concat(name, ".QEL"), text::padOrCut(text::concat("Message-ID: ", messageId, "\n\n"), size));
    }

    const LetterRemover erase = [this](const std::string& path) { return static_cast<bool>(files.remove(path)); };
};

TEST_F(Duplicates, TheLargestCopyStays) {
    addCopy("a", "<1>", 102);
    addCopy("b", "<1>", 100);
    addCopy("c", "<1>", 102);
    addCopy("d", "<2>", 200);
    addCopy("e", "<2>", 204);
    addCopy("f", "", 300);
    addCopy("g", "", 300);
    addCopy("h", "<x>", 400);
    addCopy("i", "<X>", 400);
    addCopy("y", "", 0);
    addCopy("z", "", 0);

    // Removes b, c and z. Of three copies of <1>, a stays: c is equally large but later, b is 2
    // bytes smaller. The 4 bytes between d and e are too many for the automatic search. Letters f
    // and g have no ID to match, and IDs differing in case are different.
    EXPECT_EQ(removeDuplicateLetters(list(), DuplicateSearch::Automatic, erase).removed, 3);
    EXPECT_EQ(namesOf(list()), "a d e f g h i y");
    // The manual search also removes d, the smaller copy of <2>, and y, the empty letter still
    // left.
    EXPECT_EQ(removeDuplicateLetters(list(), DuplicateSearch::Manual, erase).removed, 2);
    EXPECT_EQ(namesOf(list()), "a e f g h i");
}

TEST_F(Duplicates, NothingCountsThatWasNotRemovedAndTheLastCopyIsKept) {
    addCopy("a", "<1>", 100);
    addCopy("b", "<1>", 101);
    // The remover's result decides the count: it refuses here, so nothing is counted.
    EXPECT_EQ(removeDuplicateLetters(list(), DuplicateSearch::Manual, [](const auto&) { return false; }).removed, 0);
    EXPECT_TRUE(
        removeDuplicateLetters(list(), DuplicateSearch::Manual, erase, [](auto) { return false; }).wasCancelled);

    auto letters = list();
    // Deletes b, the larger copy by the list's sizes. Trusting those sizes would remove a as the
    // smaller one and lose the last copy, so an unreadable letter must not count as the one to
    // keep.
    EXPECT_TRUE(files.remove(letters.pathOf(1)));
    EXPECT_TRUE(removeDuplicateLetters(std::move(letters), DuplicateSearch::Automatic, erase).someWereUnreadable);
    EXPECT_EQ(namesOf(list()), "a");
}

} // namespace
} // namespace quelmar::mail
