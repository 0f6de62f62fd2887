/*
 * Runs the program in a window on a virtual X server and works it from outside with xdotool. The
 * constructor starts the server, builds the environment for the processes that follow and opens
 * the screen reader. After that, start launches the program and finds the window id, which screen
 * needs. Keys go in through press, type and enter, and results come back as pixels, as files in
 * the private home and as recorded sound.
 */
#include "tests/e2e/real_desktop.h"

#include "app/first_run.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>

namespace quelmar::test {
namespace {

// A file that can't be read gives an empty string, so callers can poll for one that is yet to be
// made.
std::string contentsOf(const PrivateHome& home, std::string_view name) {
    return home.files().readFile((home.root() / name).string()).valueOr("");
}

} // namespace

// Xvfb picks a free display and writes its number to descriptor 3, which the shell sends to the
// file passed as $0. With exec the child process is Xvfb itself and not a shell around it.
RealDesktop::RealDesktop()
    : xServer_({"sh", "-c", R"(exec Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$0")",
                home.root() / "display"},
               {.output = home.root() / "x.log"}) {
    // The line feed shows that the number is complete: a first look could find "1" of "12".
    if (!eventually([&] { return contentsOf(home, "display").ends_with('\n'); }))
        throw std::runtime_error("Xvfb did not start: " + contentsOf(home, "x.log"));
    const auto display = text::concat(":", text::trim(contentsOf(home, "display")));
    const auto root = home.root().string();
    environment = {"DISPLAY=" + display,
                   "LC_ALL=C.UTF-8",
                   "HOME=" + root,
                   "XDG_CONFIG_HOME=" + root + "/.config",
                   "XDG_DATA_HOME=" + root + "/.local/share",
                   "XDG_RUNTIME_DIR=" + root,
                   "TMPDIR=" + home.folders().temporary,
                   "DBUS_SESSION_BUS_ADDRESS=disabled:",
                   "XMODIFIERS=@im=none",
                   "SDL_AUDIODRIVER=disk",
                   "SDL_DISKAUDIOFILE=" + root + "/sound.raw"};
    reader_.emplace(display);
    // Needs the DISPLAY entry made above, since run passes the environment on.
    run({"setxkbmap", "br"});
}

void RealDesktop::startWindowManager() {
    const auto ready = home.root() / "managed";
    // Openbox runs the startup command once it is up, so the touched file tells that windows are
    // being managed.
    windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch " + ready.string()},
                           ChildProcess::Options{environment, home.root() / "x.log"});
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(ready); }));
}

void RealDesktop::start(std::vector<std::string> command) {
    command.front().insert(0, QUELMAR_PROGRAM_FOLDER "/");
    program_.emplace(command, ChildProcess::Options{environment, home.root() / "program.log"});
    const auto hasWindow = [&] {
        window = text::trim(run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program_->id())}));
        return text::parseInteger(window).has_value();
    };
    if (!eventually(hasWindow))
        throw std::runtime_error("no window opened: " + contentsOf(home, "program.log"));
    // xdotool sends keys to the window that has the focus, and without a window manager nothing
    // else would give it to this one.
    run({"xdotool", "windowfocus", "--sync", window});
}

int RealDesktop::waitForEnd() {
    EXPECT_TRUE(eventually([&] { return !program_->isRunning(); })) << screen();
    // Gives the exit code of a program that has ended, and gets rid of one that is still running
    // after the wait.
    const int exitCode = program_->stop(SIGKILL);
    const auto log = contentsOf(home, "program.log");
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("Sanitizer")));
    if (exitCode != 0) // Shown only when the test fails.
        std::cerr << "The program ended with " << exitCode << ". It wrote:\n" << log;
    return exitCode;
}

void RealDesktop::set(std::string_view section, std::string_view key, std::string_view value) {
    runtime::SettingsFile settings(home.files());
    EXPECT_TRUE(app::prepareFirstRun(home.files(), settings));
    EXPECT_TRUE(settings.write(section, key, value));
}

std::string RealDesktop::makeProgram(std::string_view name, std::string_view script) {
    const auto path = home.root() / name;
    // Field 5 of /proc/PID/stat is the process group. Field 2 is the program's name, so a blank in
    // the script's name would shift the count.
    home.write(path.string(), text::concat("#!/bin/sh\ncut -d' ' -f5 /proc/$$/stat >>'", outsideGroups().string(),
                                           "'\n", script, "\n"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::string RealDesktop::copyWhole(std::string_view path) {
    const auto beside = text::concat(path, ".part");
    return text::concat(R"(cp "$1" ")", beside, R"(" && mv ")", beside, R"(" ")", path, "\"");
}

void RealDesktop::awaitOutsidePrograms() {
    // When no script has run there is no such file, and the loop ends at once.
    std::ifstream groups(outsideGroups());
    // Signal 0 sends nothing and only tests whether the target exists; the minus sign addresses
    // the whole group.
    for (pid_t group = 0; groups >> group;) // a group is gone when the program has seen the last of it end
        EXPECT_TRUE(eventually([&] { return ::kill(-group, 0) != 0; })) << "the group " << group << " is still there";
}

std::string RealDesktop::awaitFile(std::string_view path) {
    EXPECT_TRUE(eventually([&] { return home.files().exists(path); })) << path << " never came";
    // The file comes first: a script notes its group before it does its work, so once its copy is
    // there, the group is on record.
    awaitOutsidePrograms();
    return home.files().exists(path) ? home.read(path) : "";
}

std::string RealDesktop::awaitContents(std::string_view path, std::string_view expected) {
    std::string contents;
    // Running out of time is no failure here. The last reading is returned, and the caller's
    // comparison shows how it differs.
    eventually([&] {
        contents = home.files().exists(path) ? home.read(path) : "";
        return contents == expected;
    });
    return contents;
}

void RealDesktop::press(std::string_view keys) {
    std::vector<std::string> command{"xdotool", "key"};
    for (const auto key : text::split(keys, ' '))
        command.emplace_back(key);
    run(command);
}

void RealDesktop::type(std::string_view utf8) {
    // The two dashes end the options, so a text that starts with a dash is typed as well.
    run({"xdotool", "type", "--", std::string(utf8)});
}

void RealDesktop::enter(std::string_view utf8) {
    const auto shows = [&] { return text::contains(screen(), utf8); };
    ASSERT_TRUE(eventually([&] {
        press("ctrl+y"); // Empties the field.
        type(utf8);
        // Each try gets two seconds to show the text before the field is emptied and typed again.
        // A text with characters outside Latin-1 could not match, because the screen is read in
        // Latin-1.
        return eventually(shows, std::chrono::seconds(2));
    })) << screen();
    press("Return");
}

void RealDesktop::see(std::string_view utf8) {
    // Throwing ends the test here, where a mere EXPECT would let it press keys on the wrong
    // screen.
    if (!eventually([&] { return text::contains(screen(), utf8); }))
        throw std::runtime_error(
            text::concat("never saw \"", utf8, "\" on:\n", screen(), contentsOf(home, "program.log")));
}

void RealDesktop::answer(std::string_view question, std::string_view keys) {
    see(question);
    press(keys);
}

std::string RealDesktop::screen() {
    return text::convertLatin1ToUtf8(reader_->read(std::stoul(window)));
}

std::string RealDesktop::run(const std::vector<std::string>& command) {
    // Removed first, so that an earlier command's output can't pass for this one's.
    std::filesystem::remove(home.root() / "output");
    ChildProcess(command, {environment, home.root() / "output"}).wait();
    return contentsOf(home, "output");
}

std::vector<short> RealDesktop::sound() const {
    const auto bytes = contentsOf(home, "sound.raw");
    // Each frame takes 4 bytes, of which the first 2 are kept as the sample. An unfinished frame
    // at the end is dropped: 10 bytes give 2 samples.
    std::vector<short> samples(bytes.size() / 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        std::memcpy(&samples[i], &bytes[4 * i], sizeof(short));
    return samples;
}

} // namespace quelmar::test
