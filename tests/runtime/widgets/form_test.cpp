/*
 * Plays scripted keys to a form and compares what is spoken, shown and stored. The script is
 * queued first and nothing runs until runForm, so the queued row, colour and speech checks take
 * their turn between the keys. The form writes into the variables passed to it, which are read
 * afterwards.
 */
#include "runtime/widgets/form.h"

#include "runtime/widgets/drawing.h"
#include "tests/runtime/widgets/widget_fixture.h"

namespace quelmar::runtime {
namespace {

using FormTest = WidgetFixture;

TEST_F(FormTest, AnnouncesEachFieldAndStoresWhatWasTyped) {
    std::string name = "Ana";
    int port = 110;
    bool secure = true;
    bool keeps = false;
    console().moveCursorTo(1, 3);
    Form form(runtime());
    form.addTextField("", "Nome", name, 60);
    form.addIntField("_VELOC", "Porta", port);
    form.addYesNoField("", "Seguro", secure);
    form.addYesNoField("", "Guarda", keeps);

    // Labels end in column 27 and values start in column 29: 22 blanks, five letters and one blank
    // make 28.
    expectRow(4, std::string(22, ' ') + "Porta 110");
    expectColours({1, 3}, {Colour::White, Colour::Red});
    expectColours({29, 3}, {Colour::Yellow, Colour::Black});
    desktop.type(Key::Up, Key::Down, Key::Tab);
    expectHeard("Nome|Ana|<beep>|Nome|Ana|<_VELOC>|110");
    expectColours({29, 3}, {});
    // Tab has left the form on the port, so "12ab" lands there and is stored as 12. CtrlPageUp
    // returns to the name, where the first x replaces "Ana" and the 61st is refused.
    desktop.type("12ab", Key::Enter, "nao", Key::Down, Key::CtrlY, Key::CtrlPageUp, std::string(61, 'x'), Key::Esc);
    form.runForm();

    EXPECT_EQ(std::tuple(name, port, secure, keeps), std::tuple(std::string(60, 'x'), 12, false, false));
    EXPECT_EQ(row(3), std::string(23, ' ') + "Nome " + std::string(51, 'x'));
    EXPECT_EQ(console().cursor(), (Position{1, 7}));
    EXPECT_EQ(console().textAttribute(), Attribute{});
}

TEST_F(FormTest, LosesNothingOfAValueThatIsOnlyVisitedOrCorrected) {
    const std::vector<std::string> before = {"longer than the field", " blanks ", std::string(3000, 'x'),
                                             "Xa long one"};
    auto values = before;
    Form form(runtime());
    for (auto& value : values)
        form.addTextField("", "Campo", value, 5);
    // The length of 5 does not shorten a value that was there before: Delete takes just the X from
    // the last one.
    desktop.type(Key::End, Key::Down, Key::Down, Key::Down, Key::Delete, Key::Esc);
    form.runForm();
    EXPECT_THAT(values, testing::ElementsAre(before[0], before[1], before[2], "a long one"));
}

TEST_F(FormTest, ScrollsBelowItsTopRowHoweverManyFieldsItHas) {
    std::vector<int> values(201);
    console().moveCursorTo(1, 9);
    console().writeLine("Title");
    Form form(runtime());
    for (std::size_t i = 0; i < values.size(); ++i)
        form.addIntField("", text::padOrCut(std::to_string(i + 1), 27), values[i]);

    // Rows 10 to 25 hold 16 fields, so field 6 on top means field 21 at the bottom.
    desktop.type(Key::PageDown, Key::PageDown);
    expectRow(10, text::padOrCut("6", 28) + "0");
    desktop.type(Key::CtrlPageDown, '7', Key::Down);
    expectRow(25, text::padOrCut("201", 28) + "7");
    desktop.type(Key::Esc);
    form.runForm();
    EXPECT_EQ(values.back(), 7);
    EXPECT_EQ(row(9), "Title");
}

TEST_F(FormTest, ReservingLinesScrollsOnlyAsFarAsNeeded) {
    console().moveCursorTo(1, 24);
    console().write("Name: ");
    // Three lines below row 24 would end at row 27, two too far, so the text moves up to row 22.
    reserveLines(console(), 3);
    EXPECT_EQ(row(22), "Name:");
    EXPECT_EQ(console().cursor(), (Position{7, 22}));
}

} // namespace
} // namespace quelmar::runtime
