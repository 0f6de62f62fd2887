// Times how long a key that moves to the next row of a pick list or a menu takes to bring that row's text to the voice,
// in a list of 10,000 items beside one of 10. The real runtime runs on the test desktop, whose clock counts only
// virtual time, so what is timed is the program's own work for each key. Run build/bench/widget_bench; it fails when a
// target is missed.

#include "runtime/widgets/pick_list.h"
#include "runtime/widgets/popup_menu.h"
#include "tests/support/runtime_fixture.h"
#include "text/strings.h"

#include <algorithm>
#include <cstdio>

namespace quelmar::runtime {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int rounds = 3;
constexpr int presses = 300;
constexpr double slowestKey = 20;
constexpr double slowestRatio = 2; // the long menu draws 25 rows where the short one draws 10
constexpr std::size_t shortList = 10;
constexpr std::size_t longList = 10'000;

struct Figures {
    double median;
    double worst;
};

Figures figuresOf(std::vector<double> times) {
    std::ranges::sort(times);
    return {times[times.size() / 2], times.back()};
}

/// Down to the last item and back up, over and over, so that every key lands on an item.
Key directionOf(int press, std::size_t count) {
    const auto turn = static_cast<int>(count) - 1;
    return press % (2 * turn) < turn ? Key::Down : Key::Up;
}

std::string itemText(std::size_t number) {
    return text::concat("Opção "_l1, text::padWithZeros(std::to_string(number), 5));
}

class KeyToVoice : public test::RuntimeFixture {
protected:
    KeyToVoice() {
        desktop.onHearing = [this] { heardAt_.push_back(Clock::now()); };
    }

    /// Runs a widget on keys that each come as soon as the voice has the text of the last, and gives the milliseconds
    /// from each key to the next text.
    std::vector<double> timeKeys(std::size_t count, const std::function<void()>& runWidget) {
        heardAt_.clear();
        pressedAt_.clear();
        for (int press = 0; press <= presses; ++press) {
            const Key key = press == presses ? Key::Esc : directionOf(press, count);
            desktop.interruptWhen([this, press] { return isTimeToPress(press); }, key);
        }
        runWidget();
        std::vector<double> times(presses);
        for (int press = 0; press < presses; ++press)
            times[press] = Milliseconds(heardAt_.at(press + 1) - pressedAt_.at(press)).count();
        return times;
    }

    /// Compares the long list with the short one, taking turns so that a change in the machine's load falls on both.
    void compare(const char* widget, const std::function<void(std::size_t count)>& runWidget) {
        std::vector<double> shortTimes;
        std::vector<double> longTimes;
        for (int round = 0; round < rounds; ++round) {
            std::ranges::copy(timeKeys(shortList, [&] { runWidget(shortList); }), std::back_inserter(shortTimes));
            std::ranges::copy(timeKeys(longList, [&] { runWidget(longList); }), std::back_inserter(longTimes));
        }
        const auto few = figuresOf(shortTimes);
        const auto many = figuresOf(longTimes);
        std::printf("%s, key to voice: %zu items median %.3f ms worst %.3f ms; %zu items median %.3f ms worst %.3f ms; "
                    "ratio of medians %.2f (%d keys each)\n",
                    widget, shortList, few.median, few.worst, longList, many.median, many.worst,
                    many.median / few.median, rounds * presses);
        EXPECT_LT(std::max(few.worst, many.worst), slowestKey);
        EXPECT_LE(many.median / few.median, slowestRatio);
        worstKey_ = std::max({worstKey_, few.worst, many.worst});
    }

    double worstKey_ = 0;

private:
    /// The key comes once the text of the item before it has been heard.
    bool isTimeToPress(int press) {
        if (std::ssize(pressedAt_) > press)
            return true;
        if (std::ssize(heardAt_) <= press)
            return false;
        pressedAt_.push_back(Clock::now());
        return true;
    }

    std::vector<Clock::time_point> heardAt_;
    std::vector<Clock::time_point> pressedAt_;
};

TEST_F(KeyToVoice, PickList) {
    compare("pick list", [&](std::size_t count) {
        PickList list(runtime(), {1, 3, 80, 25});
        for (std::size_t number = 1; number <= count; ++number)
            list.addPickItem(itemText(number));
        list.runPickList();
    });
}

/// Without a recording, an option is spoken and noted in ORBELO.INI. The note waits for a pause of the keys, but a key
/// may come while it is written, so the worst key and the worst write together must stay within the target.
TEST_F(KeyToVoice, MenuThatNotesTheLastCommand) {
    compare("menu", [&](std::size_t count) {
        PopupMenu menu(runtime(), {30, 1}, 40, Colour::Red);
        for (std::size_t number = 1; number <= count; ++number)
            menu.addMenuItem("", itemText(number));
        menu.runPopupMenu();
    });

    std::vector<double> writes(presses);
    for (int write = 0; write < presses; ++write) {
        const auto start = Clock::now();
        EXPECT_TRUE(runtime().settingsFile.write("ORBELO", "ULTIMOCOMANDO", itemText(write)));
        writes[write] = Milliseconds(Clock::now() - start).count();
    }
    const auto written = figuresOf(writes);
    std::printf("menu, writing ULTIMOCOMANDO: median %.3f ms worst %.3f ms; worst key and worst write %.3f ms\n",
                written.median, written.worst, worstKey_ + written.worst);
    EXPECT_LT(worstKey_ + written.worst, slowestKey);
}

} // namespace
} // namespace quelmar::runtime
