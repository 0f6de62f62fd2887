/*
 * Runs popup menus on scripted keys and checks the option returned, what is spoken and what is
 * drawn. An option is known by the number of its adding, and no value is returned when the menu
 * ends without one. Some checks are queued between the keys because the menu takes itself off the
 * screen when it closes.
 */
#include "runtime/widgets/popup_menu.h"

#include "tests/runtime/widgets/widget_fixture.h"

namespace quelmar::runtime {
namespace {

class PopupMenuTest : public WidgetFixture {
protected:
    PopupMenu menuOf(const std::vector<std::string_view>& texts, Position corner = {}) {
        PopupMenu menu(runtime(), corner, 30, Colour::Red);
        for (const auto text : texts)
            menu.addMenuItem("", text);
        return menu;
    }
};

// Up on the first option moves before it, so Enter beeps and chooses nothing. An initial ignores
// case and leading blanks, so S finds " sair" first and then "Sim". An initial that no option has,
// like x, leaves none chosen.
TEST_F(PopupMenuTest, MovesWithoutWrappingAndFindsInitials) {
    struct Case {
        Keys keys;
        std::optional<std::size_t> choice;
        std::string_view heard;
    };
    const Case cases[] = {
        {{Key::Down, Key::Enter}, 1, "Ler| sair"},
        {{Key::Down, Key::Esc}, {}, "Ler| sair"},
        {{Key::Up, Key::Enter}, {}, "Ler|<beep>|<beep>"},
        {{Key::PageDown, Key::Up, Key::Home, Key::End, Key::Enter}, 2, "Ler|<beep>|Sim|Ler|Sim"},
        {{"Sss", Key::Enter}, 2, "Ler| sair|Sim|<beep>"}, // the last of its initial stays, and says none is after it
        {{"l", Key::Enter}, 0, "Ler|<beep>"},
        {{"Sx", Key::Enter}, {}, "Ler| sair|<beep>|<beep>"},
        {{Key::Right, '?', Key::Enter}, 0, "Ler|<L>|<e>|<r>|Ler"},
    };
    for (const auto& row : cases) {
        type(row.keys);
        EXPECT_EQ(menuOf({"Ler", " sair", "Sim"}).runPopupMenu(), row.choice) << row.heard;
        EXPECT_EQ(desktop.takeHeard(), row.heard);
    }
    desktop.type(Key::Down, 'a', Key::Enter);
    EXPECT_EQ(menuOf({}).runPopupMenu(), std::nullopt);
}

TEST_F(PopupMenuTest, AnInitialWithoutAccentFindsTheAccentedOne) {
    desktop.type('e', Key::Enter);
    EXPECT_EQ(menuOf({"Ana", "érica"_l1}).runPopupMenu(), 1);
    EXPECT_EQ(desktop.heard(), "Ana|érica"_l1);
}

// Sorting ignores case and accents, giving Água, ler, Sair. The third is chosen, yet the result is
// 1, the place where Sair was added.
TEST_F(PopupMenuTest, ASortedOptionKeepsItsNumber) {
    auto menu = menuOf({"ler", "Sair", "Água"_l1});
    menu.sortMenuItems();
    desktop.type(Key::Down, Key::Down, Key::Enter);
    EXPECT_EQ(menu.runPopupMenu(), 1);
    EXPECT_EQ(menu.menuChoiceText(), "Sair");
    EXPECT_EQ(desktop.heard(), "Água|ler|Sair"_l1);
}

TEST_F(PopupMenuTest, NotesTheLastOptionThatHadNoRecording) {
    auto menu = menuOf({"um", "dois"});
    menu.addMenuItem("_VELOC", "velocidade");
    desktop.then([&] { EXPECT_EQ(setting("ORBELO", "ULTIMOCOMANDO"), "um"); });
    // Both keys are pushed in one step so that the second is already waiting when "dois" is
    // reached, which is then passed over unspoken.
    desktop.then([&] {
        for (const Key key : {Key::Down, Key::Down})
            console().pushKey(key);
    });
    desktop.then([&] { EXPECT_EQ(setting("ORBELO", "ULTIMOCOMANDO"), "um") << "written while a key waited"; });
    desktop.type(Key::Enter);
    menu.runPopupMenu();
    EXPECT_EQ(desktop.heard(), "um|<_VELOC>");
    // Being passed over does not matter: "dois" is saved by the time the menu has closed. The last
    // option has a recording and so does not take its place.
    EXPECT_EQ(setting("ORBELO", "ULTIMOCOMANDO"), "dois");
}

TEST_F(PopupMenuTest, IsMovedToFitOnTheScreen) {
    // Thirty columns from 60 and three rows from 24 would not fit, so the menu moves to columns 50
    // to 79 and rows 23 to 25, leaving the last column free.
    expectRow(23, std::string(49, ' ') + "um");
    expectColours({50, 23}, {Colour::Yellow, Colour::Red});
    expectColours({79, 25}, {Colour::White, Colour::Red});
    desktop.type(Key::Esc);
    menuOf({"um", "dois", "tres"}, {60, 24}).runPopupMenu();
}

TEST_F(PopupMenuTest, ALongMenuScrollsAndLeavesTheScreenAsItWas) {
    fillScreen();
    const auto before = screenState();
    auto menu = menuOf({}, {1, 10});
    for (int number = 1; number <= 40; ++number)
        menu.addMenuItem("", std::to_string(number));
    desktop.type(Key::End);
    // Forty options in 25 rows show 16 to 40 at the end. Right of the 30 columns the filling must
    // still be there, b on row 1 and z on row 25.
    expectRow(1, text::padOrCut("16", 30) + std::string(50, 'b'));
    expectRow(25, text::padOrCut("40", 30) + std::string(50, 'z'));
    desktop.type(Key::Enter);
    EXPECT_EQ(menu.runPopupMenu(), 39);
    EXPECT_TRUE(screenState() == before);
}

} // namespace
} // namespace quelmar::runtime
