/*
 * Checks the review mode, in which keys move a reading cursor over the screen and speak what is
 * there. A table row gives a starting place, keys, the place reached and the transcript. What is
 * heard is split in three: the opening beep is dropped, the middle is compared with the row, and
 * the two closing beeps are checked after Esc. The cursor must then be back where the review
 * began.
 */
#include "runtime/widgets/screen_review.h"

#include "tests/runtime/widgets/widget_fixture.h"

namespace quelmar::runtime {
namespace {

struct Review {
    Position from;
    Keys keys;
    Position to;
    std::string_view heard;
};

class ScreenReviewTest : public WidgetFixture {
protected:
    // Lays out the screen once for the whole table. The text on row 24 has 11 characters from
    // column 70 and so ends exactly in column 80, which lets the rows test the right edge.
    void check(const std::vector<Review>& reviews) {
        console().writeLine("Nome: Joao Lima");
        console().writeLine("  HTML casa ------ 12");
        console().moveCursorTo(70, 24);
        console().writeLine("uma casa  x");
        console().write("12");
        for (const auto& review : reviews) {
            SCOPED_TRACE(&review - reviews.data());
            console().moveCursorTo(review.from);
            startListening();
            type(review.keys);
            expectHeard(review.heard);
            // Must be queued before Esc, since leaving the review puts the cursor back. The row is
            // captured by reference, which holds because the review runs within the same pass of
            // the loop.
            desktop.then([&] { EXPECT_EQ(console().cursor(), review.to); });
            desktop.type(Key::Esc);
            reviewScreen(runtime());
            EXPECT_EQ(desktop.takeHeard(), "<beep>|<beep>");
            EXPECT_EQ(console().cursor(), review.from);
        }
    }
};

// Positions are written column first, but CtrlK and F6 take the row first: "0512" goes to row 5,
// column 12. Right on the last character reaches column 81, past the edge. Numbers too large are
// held to the last cell, so "3099" ends at column 80, row 25, while "0x12" is refused and the
// cursor stays.
TEST_F(ScreenReviewTest, MovesByCharacterWordFieldAndRow) {
    check({
        {{1, 1}, {Key::Right, Key::Backspace, Key::Left, Key::Up}, {1, 1}, "<N>|<N>|<beep>|<beep>"},
        {{80, 24}, {Key::Right, Key::Right, Key::CtrlK, Key::Home}, {1, 24}, "<x>|<beep>|24 81"},
        {{9, 1}, {Key::Down, Key::End}, {22, 2}, "<click>|HTML casa ------ 12|<click>"},
        {{9, 24}, {Key::Enter, Key::Enter}, {1, 25}, "<click>|<click>|<beep>"},
        {{1, 2}, {Key::F1, Key::F1, Key::F1}, {19, 2}, "<H>|<T>|<M>|<L>|casa|---|<click>|<click>|<click>"},
        {{78, 24}, {Key::F1}, {80, 24}, "x|<click>"},
        {{2, 1}, {Key::CtrlRight, Key::CtrlRight, Key::CtrlRight}, {16, 1}, "<click>|<click>|<beep>"},
        {{12, 1}, {Key::CtrlLeft, Key::CtrlLeft}, {1, 1}, "<click>|<beep>"},
        {{1, 1}, {Key::Tab, Key::CtrlK, shift(Key::Tab)}, {4, 1}, "<click>|1 6|<click>"},
        {{1, 9}, {Key::CtrlPageDown}, {80, 24}, "uma casa  x|<click>"},
        {{1, 9}, {Key::CtrlPageUp}, {1, 1}, "Nome: Joao Lima|<click>"},
        {{1, 1}, {Key::F6, "0512"}, {12, 5}, "Entre linha e coluna|<0>|<5>|<1>|<2>"},
        {{1, 1}, {Key::F6, "3099"}, {80, 25}, "Entre linha e coluna|<3>|<0>|<9>|<9>|<beep>|<beep>"},
        {{1, 1}, {Key::F6, "0x12"}, {1, 1}, "Entre linha e coluna|<0>|<x>|<1>|<2>|<beep>|<beep>"},
    });
}

// The first letter picks the part: t the whole, i up to the cursor, f from the cursor on. The
// second picks the extent: l the line, t the screen, c the stretch around the cursor, here "Joao
// Lima". An unknown second letter only beeps.
TEST_F(ScreenReviewTest, ReadsRanges) {
    check({
        {{8, 1}, {"tc"}, {8, 1}, "Joao Lima|<click>"},
        {{8, 1}, {"IC", "FC"}, {8, 1}, "Jo|<click>|oao Lima|<click>"},
        {{8, 1}, {"il", "ll"}, {8, 1}, "Nome: J|<click>|Nome: Joao Lima|<click>"},
        {{5, 1}, {Key::CtrlF1}, {5, 1}, "<beep>"},
        {{7, 2}, {"it"}, {6, 2}, "Nome: Joao Lima|<click>|HTML|<click>"},
        {{74, 24}, {"ft"}, {3, 25}, "casa  x|<click>|12|<click>"},
        {{1, 1}, {"tx", 'x'}, {1, 1}, "<beep>|<click>|<beep>|<beep>|<click>|<beep>"},
    });
}

// Backspace turns "cx" into "ca", found in "casa" at column 8 of row 2. The second row is a new
// review, yet CtrlF5 still knows "ca" although Esc left the question: it finds row 24, and the
// next try beeps.
TEST_F(ScreenReviewTest, SearchesDownwardsAndRemembersTheText) {
    check({
        {{1, 1}, {Key::F5, "cx", Key::Backspace, 'a', Key::Enter}, {8, 2}, "Qual texto|<c>|<x>|<_DEL>|<x>|<a>|<click>"},
        {{8, 2}, {Key::F5, Key::Esc, Key::CtrlF5, Key::CtrlF5}, {74, 24}, "Qual texto|<click>|<beep>|<beep>"},
    });
}

TEST_F(ScreenReviewTest, TheBuiltInVoiceReadsWordByWordUntilAKey) {
    set("TRADUTOR", "SAPI", "NAO");
    console().write("BCD FG\nHJ KL\nMN");
    desktop.type("tt");
    // The key arrives while H is spoken, so neither J nor the rest of the screen may follow.
    desktop.interruptOnHearing("<H>", Key::Esc);
    reviewScreen(runtime());
    EXPECT_EQ(desktop.heard(), "<beep>|<B>|<C>|<D>|<F>|<G>|<click>|<H>|<beep>|<beep>");
}

} // namespace
} // namespace quelmar::runtime
