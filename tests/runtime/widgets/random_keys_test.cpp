/*
 * Feeds thousands of random keys to the widgets to find crashes, endless loops and stray writes
 * rather than exact results. A test hands pound a function that builds or reuses a widget and runs
 * it, and pound repeats it until the scripted keys run out. The checks are therefore few: the top
 * row stays as it was and results keep within their limits.
 */
#include "runtime/widgets/file_chooser.h"
#include "runtime/widgets/form.h"
#include "runtime/widgets/line_editor.h"
#include "runtime/widgets/pick_list.h"
#include "runtime/widgets/popup_menu.h"
#include "runtime/widgets/screen_review.h"
#include "tests/runtime/widgets/widget_fixture.h"

#include <random>

namespace quelmar::runtime {
namespace {

/// The widgets stand against the screen's bottom right corner, where a write too many would scroll it.
class RandomKeysTest : public WidgetFixture {
protected:
    /// Runs a widget again and again until the keys are used up. The top row of the screen must never change.
    void pound(const std::function<void()>& runWidget) {
        fillScreen();
        const auto topRow = row(1);
        // Control characters and far more text than a field takes, for the random CtrlV.
        desktop.clipboard = "\t\a" + std::string(5000, 'c');
        for (int count = 0; count < 3000; ++count)
            desktop.then([this, topRow] {
                ASSERT_EQ(row(1), topRow);
                desktop.takeHeard();
                console().pushKey(randomKey());
            });
        // Has no end of its own: a key that closes the widget just starts the next one, at another
        // place in columns 60 to 80 and rows 22 to 25. The exception thrown when the script is
        // used up is the expected way out.
        const auto runForEver = [&] {
            for (;;) {
                console().moveCursorTo(60 + below(21), 22 + below(4));
                runWidget();
            }
        };
        EXPECT_THROW(runForEver(), test::OutOfKeys);
    }

    // Gives 0 to limit - 1, so the limit must be at least 1.
    int below(int limit) { return static_cast<int>(random_() % limit); }

    std::string randomText() {
        std::string text(below(100), ' ');
        std::ranges::generate(text, [this] { return static_cast<char>(below(256)); });
        return text;
    }

private:
    Key randomKey() {
        // Half of the picks come from this list, a quarter are arbitrary characters and a quarter
        // special codes from 59 to 133. Uniform picks would seldom move or close a widget.
        constexpr Key common[] = {Key::Up,    Key::Down,     Key::Left,      Key::Right,  Key::Home, Key::End, Key::Tab,
                                  Key::CtrlV, Key::CtrlLeft, Key::CtrlRight, Key::Delete, Key::Esc,  ' ',      't'};
        const Key choices[] = {common[below(std::size(common))], common[below(std::size(common))],
                               static_cast<char>(below(256)), Key::fromSpecialCode(59 + below(75))};
        return choices[below(4)].holding({.shift = below(3) == 0, .alt = below(8) == 0});
    }

    // The fixed seed gives the same keys on each run, so a failure can be repeated.
    std::minstd_rand random_{2024};
};

TEST_F(RandomKeysTest, Editors) {
    pound([&] {
        auto text = randomText();
        // The length is at least 1, but the width may be 0 or run past the edge of the screen.
        const Field field{.at = console().cursor(), .maxLength = 1 + below(40), .width = below(90)};
        (below(2) == 0 ? editField : editSilentField)(runtime(), text, field);
        EXPECT_LE(std::ssize(text), field.maxLength);
    });
}

TEST_F(RandomKeysTest, Form) {
    pound([&] {
        std::vector<std::string> values(below(8));
        Form form(runtime());
        // The assignment in the call fills the string and passes on that same string, which the
        // form edits, so the vector must outlive the form.
        for (auto& value : values)
            form.addTextField("", randomText(), value = randomText(), below(70));
        form.runForm();
    });
}

TEST_F(RandomKeysTest, PopupMenu) {
    pound([&] {
        PopupMenu menu(runtime(), console().cursor(), below(90), Colour::Red);
        const std::size_t count = below(8);
        for (std::size_t i = 0; i < count; ++i)
            menu.addMenuItem("_DEL", randomText());
        // An empty optional is less than any number, so leaving without a choice passes, while a
        // choice must be below the count.
        EXPECT_LT(menu.runPopupMenu(), std::optional(count));
    });
}

TEST_F(RandomKeysTest, PickList) {
    // Built once, so the items pile up over the runs. Its corner at 90, 30 is outside the screen
    // on purpose of the test.
    PickList list(runtime(), {70, 22, 90, 30});
    pound([&] {
        if (below(2) == 0)
            list.addPickItem(randomText());
        else
            list.deletePickItem(list.settleOnItem());
        list.setPickHighlight(below(20), below(20), Colour::Cyan);
        list.runPickList();
    });
}

TEST_F(RandomKeysTest, FileChooser) {
    for (int number = 0; number < 12; ++number)
        home.write("c:\\docs\\t" + std::to_string(number), "");
    pound([&] { readFileName(runtime(), below(8), "c:\\docs"); });
}

TEST_F(RandomKeysTest, ScreenReview) {
    pound([&] { reviewScreen(runtime()); });
}

} // namespace
} // namespace quelmar::runtime
