/*
 * Runs real shell scripts through ProcessShell and checks what it says of them while they run and
 * after they end. A started program counts as running as long as a process that it left behind
 * does, but its exit status tells at once whether it failed.
 */
#include "platform/linux/process_shell.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace quelmar::platform {
namespace {

/// It has ended, and waits to be reaped.
bool isZombie(ProcessId process) {
    // The line begins with the id, the name in brackets and the state. Splitting at spaces is
    // enough here, as "(sh)" has none.
    std::ifstream status("/proc/" + std::to_string(process) + "/stat");
    std::string id, name, state;
    status >> id >> name >> state;
    return state == "Z";
}

TEST(ProcessShell, AProgramRunsWhileTheOneThatItHandedTheJobToDoes) {
    const test::PrivateHome home;
    const auto helperFile = (home.root() / "helper").string();
    ProcessShell shell;
    // The script leaves sleep in the background, writes its id to the file named by $0 and ends.
    const auto started = shell.start({"sh", "-c", R"(sleep 60 & echo $! > "$0")", helperFile}, home.root());
    ASSERT_TRUE(started);
    // Once the script itself is dead, only the sleep can be the reason for isRunning to be true.
    // Its id is in the file by then.
    ASSERT_TRUE(test::eventually([&] { return isZombie(*started); }));
    EXPECT_TRUE(shell.isRunning(*started));

    int helper = 0;
    std::ifstream(helperFile) >> helper;
    ASSERT_GT(helper, 0);
    kill(helper, SIGTERM);
    EXPECT_TRUE(test::eventually([&] { return !shell.isRunning(*started); }));
    EXPECT_EQ(shell.start({"no such program"}, home.root()).error(), Error::NotFound);
}

TEST(ProcessShell, TellsWhetherAProgramFailedOrWasStoppedFromOutside) {
    const test::PrivateHome home;
    ProcessShell shell;
    // Being stopped by TERM or INT is no failure, but a crash is.
    const std::pair<std::string_view, ProcessEnd> cases[] = {
        {"exit 0", ProcessEnd::Ended},         {"exit 4", ProcessEnd::Failed},
        {"kill -TERM $$", ProcessEnd::Ended},  {"kill -INT $$", ProcessEnd::Ended},
        {"kill -SEGV $$", ProcessEnd::Failed}, {"sleep 60 & exit 1", ProcessEnd::Failed},
    };
    for (const auto& [script, end] : cases) {
        const auto started = shell.start({"sh", "-c", std::string(script)}, home.root());
        ASSERT_TRUE(started);
        EXPECT_TRUE(test::eventually([&] { return shell.howEnded(*started) != ProcessEnd::Running; })) << script;
        EXPECT_EQ(shell.howEnded(*started), end) << script;
        // A negative id reaches the whole process group, and so the sleep that the last script
        // left behind.
        kill(-*started, SIGKILL);
    }
    const auto sleeping = shell.start({"sleep", "60"}, home.root());
    EXPECT_EQ(shell.howEnded(*sleeping), ProcessEnd::Running);
    kill(*sleeping, SIGKILL);
    EXPECT_EQ(shell.howEnded(getpid()), ProcessEnd::Ended) << "not one of its own";
}

} // namespace
} // namespace quelmar::platform
