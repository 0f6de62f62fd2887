/*
 * Calls the functions that write messages, the status line and headings directly, without running
 * the program, and compares the screen, the cursor and the speech. Columns and rows count from 1.
 */
#include "mail/dialogue/headings.h"
#include "tests/support/client_fixture.h"

namespace quelmar::mail {
namespace {

using runtime::Position;
using runtime::screenRows;

class ScreensTest : public test::ClientFixture {};

TEST_F(ScreensTest, AMessageIsWrittenWithItsLineBreaksOrOnlySpoken) {
    struct Case {
        int lineBreaks;
        std::string_view shown;
        Position cursor;
    };
    // With -1 the message is only spoken. With 0 the cursor stays behind the 11 characters, in
    // column 12; with 2 it goes to the start of row 3.
    for (const auto& [lineBreaks, shown, cursor] :
         {Case{-1, "", {1, 1}}, {0, "Modo normal", {12, 1}}, {2, "Modo normal\n", {1, 3}}}) {
        console().clearScreen();
        showAndSpeakMessage(runtime(), Message::QZMODNOR, lineBreaks);
        EXPECT_EQ(desktop.takeHeard(), "Modo normal");
        // Comparing one character more than expected catches surplus text on the screen.
        EXPECT_EQ(screenText().substr(0, shown.size() + 1), std::string(shown) + "\n") << lineBreaks;
        EXPECT_EQ(console().cursor(), cursor) << lineBreaks;
    }
}

TEST_F(ScreensTest, TheStatusLineEndsInColumn79AndLeavesTheCursorAtTheStartOfItsRow) {
    console().moveCursorTo(1, screenRows);
    console().write("última"_l1);
    showStatusMessage(runtime(), Message::QZFIM);
    // The last row was in use, so its text has moved up one row to make room.
    EXPECT_EQ(row(screenRows - 1), "última"_l1);
    // 65 blanks and 14 letters end in column 79.
    EXPECT_EQ(row(screenRows), std::string(65, ' ') + "Fim do Correio");
    EXPECT_EQ(console().cursor(), (Position{1, screenRows}));

    console().moveCursorTo(7, 10);
    showStatusMessage(runtime(), Message::QZOK);
    EXPECT_EQ(row(screenRows), std::string(77, ' ') + "OK");
    EXPECT_EQ(console().cursor(), (Position{1, 10}));
    EXPECT_EQ(desktop.heard(), "Fim do Correio|OK");
}

TEST_F(ScreensTest, HeadersAreCentredOnTheWholeRow) {
    // The outer blanks don't count: 80 - 3 leaves 77, split into 38 before and 39 after.
    EXPECT_EQ(centerLine80(" abc "), std::string(38, ' ') + "abc" + std::string(39, ' '));
    const std::string wide(81, 'x');
    // Text wider than the row comes back whole.
    EXPECT_EQ(centerLine80(wide), wide);

    for (auto [count, ending] :
         CasesOf<std::size_t, std::string_view>{{0, "0 Carta"}, {1, "1 Carta"}, {2, "2 Cartas"}}) {
        showFolderHeader(console(), LetterKind::Received, count);
        // Zero takes the singular, like one.
        EXPECT_THAT(row(1), ::testing::EndsWith(std::string("Folheamento de cartas recebidas - ") + ending.data()));
        EXPECT_EQ(console().getCursorRow(), 3);
    }
    EXPECT_EQ(desktop.heard(), "");
}

} // namespace
} // namespace quelmar::mail
