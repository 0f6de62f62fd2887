/*
 * Checks how outside programs are started and how the runtime waits for them, with the fake
 * desktop standing in for processes, focus, keys and clock. A test says when the program runs and
 * who has the focus, queues keys at set times, and then calls one of the two waits. One wait
 * watches for the user's return to the foreground, the other for the end of the process; a key can
 * cut either short. What counts is how long the wait took, what it tells of the program, and which
 * keys are left.
 */
#include "tests/support/runtime_fixture.h"

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;
using Command = test::FakeDesktop::Command;

class OutsideProgramsTest : public test::RuntimeFixture {
protected:
    /// Whole seconds until the wait ends, with a program that runs for so long and has the focus between two times.
    long secondsWaited(std::chrono::seconds runs, std::chrono::seconds awayFrom, std::chrono::seconds awayTo) {
        const auto start = desktop.elapsed();
        const auto time = [this, start] { return desktop.elapsed() - start; };
        // These functions stay in the desktop after this method returns, so they hold copies of
        // the times and of the clock function. A test may still call them later.
        desktop.isProgramRunning = [=] { return time() < runs; };
        desktop.hasFocus = [=] { return time() < awayFrom || time() >= awayTo; };
        runtime().programs.waitUntilForegroundAgain(1);
        // The division drops the fraction: a wait of 7.4s counts as 7.
        return time() / 1s;
    }
};

TEST_F(OutsideProgramsTest, MakesAnArgumentListOfTheSetting) {
    home.write(R"(c:\My Tools\Edit)", "");
    const auto tool = home.folders().driveC + "/My Tools/Edit";
    const auto file = home.folders().driveC + "/cartas/-a b;é";
    // An unquoted path with a space stays one argument and is found in spite of its case. Quotes
    // split the setting into arguments, where "" stays as an empty one, and a quote left open is
    // taken literally. The file comes last, with its full path, so its leading dash can't pass for
    // an option.
    const CasesOf<std::string_view, Command> cases = {
        {" mousepad ", {"mousepad", file}},
        {R"(c:\my tools\edit)", {tool, file}},
        {R"("c:\my tools\edit" -v "x y" "")", {tool, "-v", "x y", "", file}},
        {R"("half open)", {R"("half open)", file}},
    };
    for (const auto& [program, command] : cases) {
        EXPECT_TRUE(runtime().programs.runProgram(program, R"(c:\cartas)", {Argument::file("-a b;é"_l1)}));
        EXPECT_EQ(desktop.started.back(), command);
    }
    // A blank setting names no program, so nothing can be started.
    EXPECT_FALSE(runtime().programs.runProgram(" ", "", {Argument::file("letter")}));
}

TEST_F(OutsideProgramsTest, WaitsForTheUserToComeBack) {
    // The focus is never lost here: the wait gives a program that is already over a second to show
    // a window.
    EXPECT_EQ(secondsWaited(0s, 0s, 0s), 1) << "no window";
    // Having the focus for the first 20s doesn't end the wait, since the program still runs;
    // losing it and getting it back does.
    EXPECT_EQ(secondsWaited(99s, 20s, 30s), 30) << "a slow editor";
    EXPECT_EQ(secondsWaited(0s, 1s, 30s), 30) << "a program that passes the job on";
    desktop.isManaged = false;
    EXPECT_EQ(secondsWaited(10s, 2s, 999s), 10) << "nothing gives the focus back";
    // By the times set above, the focus would still be away at 10s. A true answer means that it
    // was taken back when the program ended.
    EXPECT_TRUE(desktop.hasFocus());
}

TEST_F(OutsideProgramsTest, ANewKeyEndsTheWaitButOneTypedAheadDoesNot) {
    console().pushKey('a');
    desktop.interruptAfter(5s, 'b');
    EXPECT_EQ(secondsWaited(99s, 0s, 0s), 5);
    // Both keys are gone: the one typed ahead, which didn't end the wait, and the one that did.
    EXPECT_FALSE(console().isKeyWaiting());
}

TEST_F(OutsideProgramsTest, KeysTypedForAProgramAreDroppedUntilTheyPauseOrItComesForward) {
    // Each delay counts from the key before, so the last of the six letters after 'l' comes at 5 +
    // 6 × 0.3 = 6.8s. The wait then ends before 8s.
    const auto typeWord = [this] {
        desktop.interruptAfter(5s, 'l');
        for (const char key : std::string_view("embrar"))
            desktop.interruptAfter(300ms, key);
    };
    typeWord();
    EXPECT_EQ(secondsWaited(99s, 0s, 0s), 7) << "the wait ends after a pause";
    EXPECT_FALSE(console().isKeyWaiting());
    typeWord();
    // The focus goes at 6s, in the middle of the word, so the keys don't end the wait and it lasts
    // until the return at 30s.
    EXPECT_EQ(secondsWaited(99s, 6s, 30s), 30) << "the program took the focus";
    EXPECT_FALSE(console().isKeyWaiting());

    // Once the program is over, a key is meant for the runtime: it ends the wait within the first
    // second and stays to be read.
    desktop.interruptAfter(500ms, 'x');
    EXPECT_EQ(secondsWaited(0s, 0s, 0s), 0) << "a key after the program";
    EXPECT_TRUE(console().isKeyWaiting('x'));
}

TEST_F(OutsideProgramsTest, TellsWhatIsKnownOfTheProgramOnceTheUserIsBack) {
    using platform::ProcessEnd;
    desktop.programEnd = ProcessEnd::Failed;
    desktop.isProgramRunning = [] { return false; };
    EXPECT_EQ(runtime().programs.waitUntilForegroundAgain(1), ProcessEnd::Failed);
    desktop.programEnd = ProcessEnd::Ended;
    EXPECT_EQ(runtime().programs.waitUntilForegroundAgain(1), ProcessEnd::Ended);
    desktop.isProgramRunning = [] { return true; };
    desktop.interruptAfter(2s, 'x');
    EXPECT_EQ(runtime().programs.waitUntilForegroundAgain(1), ProcessEnd::Running) << "left open";
}

TEST_F(OutsideProgramsTest, TheWaitForAProgramToEndIsGivenUpWithAKey) {
    using platform::ProcessEnd;
    const auto start = desktop.elapsed();
    desktop.isProgramRunning = [&] { return desktop.elapsed() - start < 10s; };
    EXPECT_EQ(runtime().programs.waitForEnd(1), ProcessEnd::Ended);
    EXPECT_GE(desktop.elapsed() - start, 10s);

    const auto again = desktop.elapsed();
    desktop.isProgramRunning = [&] { return desktop.elapsed() - again < 10s; };
    desktop.interruptAfter(3s, 'x');
    EXPECT_EQ(runtime().programs.waitForEnd(1), ProcessEnd::Running);
    // The key comes at 3s, so the wait has to notice it within a second.
    EXPECT_LT(desktop.elapsed() - again, 4s);
    EXPECT_FALSE(console().isKeyWaiting()) << "the key was for the wait";
}

TEST_F(OutsideProgramsTest, AProgramLeftRunningIsReapedWhenItEndsNotAtTheNextKey) {
    const auto start = desktop.elapsed();
    std::optional<std::chrono::milliseconds> lookedAfterItsEnd;
    desktop.isProgramRunning = [&] {
        const auto time = desktop.elapsed() - start;
        // Keeps the first time the process is looked at after its end; later looks don't change
        // it.
        if (time >= 10s && !lookedAfterItsEnd)
            lookedAfterItsEnd = time;
        return time < 10s;
    };
    desktop.interruptAfter(3s, 'x');
    EXPECT_EQ(runtime().programs.waitForEnd(1), platform::ProcessEnd::Running);
    desktop.interruptAfter(60s, 'y');
    EXPECT_EQ(runtime().readKeyAndStopSpeech(), 'y');
    ASSERT_TRUE(lookedAfterItsEnd);
    // The key 'y' comes about a minute later, so a look before 11s must have been made while the
    // runtime was still waiting for it.
    EXPECT_LT(*lookedAfterItsEnd, 11s);
}

} // namespace
} // namespace quelmar::runtime
