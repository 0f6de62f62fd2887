#include "platform/linux/process_shell.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace quelmar::platform {
namespace {

/// It has ended, and waits to be reaped.
bool isZombie(ProcessId process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/stat");
    std::string id, name, state;
    status >> id >> name >> state;
    return state == "Z";
}

TEST(ProcessShell, AProgramRunsWhileTheOneThatItHandedTheJobToDoes) {
    const test::PrivateHome home;
    const auto helperFile = (home.root() / "helper").string();
    ProcessShell shell;
    const auto started = shell.start({"sh", "-c", R"(sleep 60 & echo $! > "$0")", helperFile}, home.root());
    ASSERT_TRUE(started);
    ASSERT_TRUE(test::eventually([&] { return isZombie(*started); }));
    EXPECT_TRUE(shell.isRunning(*started));

    int helper = 0;
    std::ifstream(helperFile) >> helper;
    ASSERT_GT(helper, 0);
    kill(helper, SIGTERM);
    EXPECT_TRUE(test::eventually([&] { return !shell.isRunning(*started); }));
    EXPECT_EQ(shell.start({"no such program"}, home.root()).error(), Error::NotFound);
}

} // namespace
} // namespace quelmar::platform
