/*
 * Checks how key events become the codes and characters a program reads. Events are fed to the
 * keyboard by hand and the queue is then emptied and compared; no window is involved. The Braille
 * test depends on its order, since each mode key changes how the chords after it are read.
 */
#include "runtime/console/keyboard.h"
#include "tests/support/cases.h"
#include "text/strings.h"

#include <gmock/gmock.h>

namespace quelmar::runtime {
namespace {

using platform::KeyDown;
using platform::VirtualKey;

constexpr platform::Modifiers shift{.shift = true};
constexpr platform::Modifiers ctrl{.ctrl = true};
constexpr platform::Modifiers alt{.alt = true};
constexpr platform::Modifiers ctrlAlt{.ctrl = true, .alt = true};

class KeyboardTest : public ::testing::Test {
protected:
    /// Chords are parted by commas, and each is its keys.
    std::string play(std::string_view chords) {
        // The keys of a chord are all pressed before any is released, so they count as held
        // together. Each press is followed by its character, as in ordinary typing; with Braille
        // off those characters are what is typed. An empty string presses nothing and just empties
        // the queue.
        for (const auto chord : text::split(chords, ',')) {
            for (const char key : chord) {
                keyboard.translateKeyDown({VirtualKey(key)});
                keyboard.queueCharKey({key});
            }
            for (const char key : chord)
                keyboard.translateKeyUp({VirtualKey(key)});
        }
        std::string typed;
        while (!keyboard.queue().empty())
            typed += keyboard.takeKey().character();
        return typed;
    }

    // Stands before the keyboard, whose callback writes to it, so that it is built first and
    // destroyed last.
    std::vector<int> signals;
    Keyboard keyboard{{.signal = [this](int hertz) { signals.push_back(hertz); }}};
};

TEST_F(KeyboardTest, GivesTheFamilysCodes) {
    const CasesOf<KeyDown, int> cases = {
        {{VirtualKey::F1, shift}, 59},      {{VirtualKey::F12}, 70},           {{VirtualKey::F10, ctrl}, 103},
        {{VirtualKey::Insert, shift}, 254}, {{VirtualKey::Insert, ctrl}, 255}, {{VirtualKey::Delete, ctrl}, 83},
        {{VirtualKey::PageUp, ctrl}, 132},  {{VirtualKey::Home, ctrl}, 119},   {{VirtualKey::Left, alt}, 75},
        {{VirtualKey('A'), ctrlAlt}, 30},   {{VirtualKey('0'), ctrlAlt}, 129}, {{VirtualKey::F9, ctrlAlt}, 102},
    };
    // These two presses must queue nothing: a key from either would be the first one taken in the
    // loop below and fail the first case.
    keyboard.translateKeyDown({VirtualKey::F10});
    keyboard.translateKeyDown({VirtualKey('A'), alt});
    for (const auto& [press, code] : cases) {
        keyboard.translateKeyDown(press);
        EXPECT_EQ(keyboard.takeKey(), Key::fromSpecialCode(code)) << code;
    }
    // With Ctrl, Enter gives a line feed and Backspace gives 0x7F.
    keyboard.queueCharKey({'\r', ctrl});
    keyboard.queueCharKey({'\b', ctrl});
    EXPECT_EQ(play(""), "\n\x7F");
}

TEST_F(KeyboardTest, DropsWhatDoesNotFitInTheQueue) {
    for (int i = 0; i < 63; ++i)
        keyboard.pushKey('x');
    keyboard.translateKeyDown({VirtualKey::F1});
    // One place is left after 63 characters. F1 needs more than that and is dropped whole, so "A"
    // still fits and "B" does not.
    EXPECT_EQ(play("A,B"), std::string(63, 'x') + "A");
}

TEST_F(KeyboardTest, TypesBrailleChordsInTheModeChosen) {
    keyboard.translateKeyDown({VirtualKey::F11, ctrlAlt});
    // The order within a chord does not matter: FD and DF both give "b". The space bar held with F
    // gives the control character 1, and the 7 is typed as itself.
    EXPECT_EQ(play("FD,DF, , F,Q,FDSJKL,JL,7"), "bb \x01 é{7"_l1);
    // Ctrl or Alt is let go before the letter.
    keyboard.translateKeyDown({VirtualKey('S'), ctrl});
    keyboard.queueCharKey({'\x13', ctrl});
    keyboard.translateKeyDown({VirtualKey('F'), alt});
    keyboard.translateKeyUp({VirtualKey('S')});
    keyboard.translateKeyUp({VirtualKey('F')});
    // Ctrl+S keeps its own character and Alt+F adds nothing. Releasing the letters afterwards must
    // not be taken for a chord.
    EXPECT_EQ(play(""), "\x13");

    keyboard.translateKeyDown({VirtualKey::F11, ctrlAlt});
    // In this mode JL is a prefix: once, it makes one capital; twice, it holds until the space.
    // After SJKL the chord F is the digit 1, and K ends the digits, so the last F is "a" again.
    for (auto [chords, typed] : Cases{{"JL,F,F", "Aa"}, {"JL,JL,F,FD, ,F", "AB a"}, {"SJKL,F,S,DJK,K,F", "1.0~a"}})
        EXPECT_EQ(play(chords), typed) << chords;

    keyboard.translateKeyDown({VirtualKey::F12, ctrlAlt});
    EXPECT_EQ(play("FD"), "FD");
    // The tones of the whole test in order, so a signal too many or too few anywhere above shows
    // up here.
    EXPECT_THAT(signals, ::testing::ElementsAre(800, 1600, 800, 400, 100));
}

} // namespace
} // namespace quelmar::runtime
