/*
 * Checks a list of items that can be scrolled, marked and deleted, both while it runs on scripted
 * keys and when it is changed directly by its caller. Letters stand for items, which lets one
 * short string describe the order and the marks together. The current item may also be none,
 * before the first or after the last, and indexes out of range are accepted without effect.
 */
#include "runtime/widgets/pick_list.h"

#include "tests/runtime/widgets/widget_fixture.h"

#include <set>

namespace quelmar::runtime {
namespace {

class PickListTest : public WidgetFixture {
protected:
    /// An item for each letter, shown in upper case, on the rows 3 to 5.
    PickList listOf(std::string_view letters) {
        // Ten columns and the three rows 3 to 5, so the 20 letters of an item are cut to ten and a
        // fourth item makes the list scroll.
        PickList list(runtime(), {1, 3, 10, 5});
        for (const char letter : letters)
            list.addPickItemEx(std::string(20, text::upperCaseAscii(letter)), false, {&letter, 1});
        return list;
    }

    /// The letters of the items, in upper case when marked.
    static std::string contents(const PickList& list) {
        // Each item has its letter in upper case on the screen and in lower case in speech, so
        // picking one of the two shows the mark: "aBc" means that only b is marked.
        std::string letters;
        for (std::size_t i = 0; i < list.countPickItems(); ++i)
            letters +=
                list.getPickItem(i).marked ? list.getPickItem(i).screenText[0] : list.getPickItem(i).spokenText[0];
        return letters;
    }
};

// Up on the first item moves before it, where the blank marks nothing and Down comes back to a;
// Down on the last leaves no current item. Marking beeps and names the item, unmarking only names
// it. The comma toggles, so two leave c unmarked, while two plus signs keep b marked.
TEST_F(PickListTest, MovesAndMarksUntilAKeyOfTheCaller) {
    struct Case {
        Keys keys;
        std::optional<std::size_t> current;
        std::string_view contents, heard;
    };
    const Case cases[] = {
        {{Key::Up, Key::Up, ' ', Key::Down, Key::F9}, 0, "abc", "a|<beep>|<beep>|a"},
        {{Key::End, Key::Down, Key::Enter}, {}, "abc", "a|<beep>|c|<beep>"},
        {{Key::PageDown, Key::Up, Key::Home, Key::Delete, Key::Left}, 0, "abc", "a|<beep>|c|<beep>|a|a"},
        {{' ', Key::Down, "++", Key::Down, ",,", 'r'}, 2, "ABc", "a|<beep>|a|b|<beep>|b|<beep>|b|c|<beep>|c|c"},
        {{"*--", Key::CtrlF12}, 0, "aBC", "a|<beep>|a|a|a"},
        {{"*/", Key::Esc}, 0, "abc", "a|<beep>|a|a"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.heard);
        auto list = listOf("abc");
        type(row.keys);
        // The last key of a row is the one the list has no use for, so it ends the run and is
        // returned.
        EXPECT_EQ(list.runPickList(), row.keys.all().back());
        EXPECT_EQ(list.currentItem(), row.current);
        EXPECT_EQ(contents(list), row.contents);
        EXPECT_EQ(desktop.takeHeard(), row.heard);
    }
}

TEST_F(PickListTest, AnEmptyListSaysNothingAndEndsOnTheCallersKey) {
    auto list = listOf("");
    desktop.type(Key::Down, ' ', '*', Key::Home, Key::Enter);
    EXPECT_EQ(list.runPickList(), Key::Enter);
    EXPECT_EQ(list.currentItem(), std::nullopt);
    EXPECT_EQ(desktop.heard(), "<beep>|<beep>|<beep>");
    EXPECT_EQ(text::trim(screenText()), "");
}

// Moving to index 3 scrolls by one, which puts b, c and d on rows 3 to 5. The highlight in columns
// 1 to 4 wins over the yellow of the current item, while from column 5 the marked c is green and
// plain items are white.
TEST_F(PickListTest, ScrollsAndColoursItsLines) {
    auto list = listOf("abcde");
    list.setPickHighlight(1, 4, Colour::Cyan);
    list.setPickMark(2, true);
    list.moveTo(3);
    expectRow(3, "BBBBBBBBBB");
    expectColours({4, 5}, {Colour::Cyan});
    expectColours({5, 3}, {Colour::White});
    expectColours({5, 4}, {Colour::Green});
    expectColours({5, 5}, {Colour::Yellow});
    desktop.type(Key::Esc);
    list.runPickList(false);
    EXPECT_EQ(desktop.heard(), "");
    EXPECT_EQ(console().cursor(), (Position{1, 5}));
    EXPECT_EQ(console().textAttribute(), Attribute{});
}

TEST_F(PickListTest, MarksStayWithTheirItemsWhenOthersGo) {
    auto list = listOf("abcdef");
    list.setPickMark(3, true);
    list.moveTo(5);
    list.deletePickItem(2);
    list.deletePickItem(9);
    EXPECT_EQ(contents(list), "abDef");
    // The function is asked about positions before the deletion: 0 and 3 of "abDef" are a and e,
    // leaving "bDf". The current item is still f, now at index 2.
    list.deletePickItems([](std::size_t index) { return index % 3 == 0; });
    EXPECT_EQ(contents(list), "bDf");
    EXPECT_EQ(list.settleOnItem(), 2);
}

TEST_F(PickListTest, AnItemThatGoesLeavesTheScreenAtOnceAndIndexesBeyondAreBlank) {
    auto list = listOf("abcd");
    list.moveTo(1);
    list.deletePickItem(2);
    // The list was never run here, so deleting must redraw by itself: d moves up and nothing is
    // spoken.
    EXPECT_EQ(screenText(), "\n\nAAAAAAAAAA\nBBBBBBBBBB\nDDDDDDDDDD\n" + std::string(20, '\n'));
    EXPECT_EQ(desktop.heard(), "");

    list.setPickMark(7, true);
    EXPECT_EQ(list.getPickItem(7).screenText, "");
    EXPECT_FALSE(list.getPickItem(7).marked);
    EXPECT_EQ(contents(list), "abd");
}

TEST_F(PickListTest, DescribesOnlyTheItemsThatComeIntoView) {
    std::set<std::size_t> described;
    PickList list(runtime(), {1, 1, 80, 2}, [&](std::size_t index, PickItem& item) {
        described.insert(index);
        item.spokenText = std::to_string(index);
    });
    list.resetPickItems(10'000);
    desktop.type(Key::End, Key::Enter);
    list.runPickList();
    // Two rows are visible, so the start needs items 0 and 1 and End needs the last two. The other
    // 9,996 must never be asked for.
    EXPECT_EQ(described, (std::set<std::size_t>{0, 1, 9998, 9999}));
    EXPECT_EQ(desktop.heard(), "0|<beep>|9999");
}

} // namespace
} // namespace quelmar::runtime
