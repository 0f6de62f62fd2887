/*
 * Checks the console through the fixture's simulated desktop: text and cursor moves are written,
 * then the screen cells, the picture presented or the window settings are compared. Steps that
 * must be seen while the program waits for a key are queued before readKey() is called.
 */
#include "tests/support/runtime_fixture.h"

namespace quelmar::runtime {
namespace {

using platform::Rgb;
using ConsoleTest = test::RuntimeFixture;

TEST_F(ConsoleTest, WrapsOnlyWhenAnotherCharacterFollowsAFullRow) {
    const std::string full(80, 'x');
    console().write(full);
    // Column 81 means the row is full but not yet left. Clearing to the line end must not erase
    // the 80th character, and the "\r\n" that follows must move down one row, not two.
    EXPECT_EQ(console().cursor(), (Position{81, 1}));
    console().clearToLineEnd();
    // The "\b" after "c" erases it, the one at the start of a row does nothing, and "\r" lets "O"
    // overwrite the "o".
    console().write("\r\n", full, "ab\tc\b\n\bone\rO");
    EXPECT_THAT(screenText(), ::testing::StartsWith(full + "\n" + full + "\nab\nOne\n\n"));
}

TEST_F(ConsoleTest, ScrollsAtTheBottomAndKeepsTheCursorOnTheScreen) {
    console().write("first\nsecond");
    console().moveCursorTo(100, 30);
    EXPECT_EQ(console().cursor(), (Position{80, 25}));
    console().setBackgroundColor(Colour::Red);
    // The "a" fills the last cell of the screen and the "b" scrolls it up. Cell 80 of the new row
    // was never written, so its red shows that scrolling fills with the current background.
    console().write("ab");
    EXPECT_EQ(row(1), "second");
    EXPECT_EQ(row(25), "b");
    EXPECT_EQ(console().getScreenAttr(80, 25).background, Colour::Red);
    console().moveCursorTo(0, -3);
    EXPECT_EQ(console().cursor(), Position{});
}

TEST_F(ConsoleTest, ShowsTheColoursOfTheSettingsAndACaretWhileItWaits) {
    set("VIDEO", "CORESFIXAS", "sim");
    set("VIDEO", "CORLETRA", "");
    set("VIDEO", "TABCORES", "4,1,x,0");
    console().setTextColor(Colour::Yellow);
    console().write("a");
    desktop.then([&] {
        // The request for yellow has no effect while the colours are fixed. The caret stands in
        // the cell after the "a".
        EXPECT_EQ(desktop.picture.cells[0], (platform::Picture::Cell{'a', Rgb{192, 192, 192}, Rgb{255, 0, 0}}));
        EXPECT_TRUE(desktop.picture.cells[1].hasCaret);
    });
    desktop.type('k');
    EXPECT_EQ(console().readKey(), 'k');
}

TEST_F(ConsoleTest, ReadsTheWindowSettings) {
    // Reads the settings file anew on each call, so a value set just before takes effect.
    const auto load = [&] { return loadConsoleSettings(SettingsFile(home.files())).window; };
    for (auto [value, zoom] : CasesOf<std::string_view, int>{{"0", 2}, {"8", 2}, {"9", 1}, {"35", 3}, {"", 2}}) {
        set("VIDEO", "AMPLIF", value);
        EXPECT_EQ(load().magnifierZoom, zoom) << value;
    }
    set("VIDEO", "CANTOTELA", "NAO");
    set("VIDEO", "LARGURALETRA", "");
    EXPECT_TRUE(load().isMaximised);
    EXPECT_EQ(load().font.width, 12);
    set("VIDEO", "FONTE", "");
    // CANTOTELA is still NAO here; the empty FONTE alone turns maximising off.
    EXPECT_FALSE(load().isMaximised);
}

TEST_F(ConsoleTest, PresentsOnceAFrameHoweverMuchIsWritten) {
    for (int i = 0; i < 160; ++i) {
        console().write("*");
        console().delayMs(1);
    }
    // 160 writes over 160 ms may present 10 or 11 times, about once in 16 ms.
    EXPECT_THAT(desktop.presentCount, ::testing::AllOf(::testing::Ge(10), ::testing::Le(11)));
}

TEST_F(ConsoleTest, CutsALongCaption) {
    console().setWindowTitle("  " + std::string(141, 'a'));
    // The leading spaces go first; of the 141 letters 140 stay, followed by the dots.
    EXPECT_EQ(desktop.caption, std::string(140, 'a') + "...");
}

TEST_F(ConsoleTest, EndsTheProgramOnCloseAndOnBreak) {
    const platform::KeyDown ctrlBreak{platform::VirtualKey::Break, {.ctrl = true}};
    for (const auto& [event, code] : CasesOf<platform::Event, int>{{platform::CloseRequest{}, 0}, {ctrlBreak, 255}}) {
        // The event is sent first and the wait for a key then ends with the exception. The console
        // is used again for the second event.
        desktop.send(event);
        try {
            console().readKey();
            ADD_FAILURE();
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, code);
        }
    }
}

} // namespace
} // namespace quelmar::runtime
