#pragma once

#include "tests/e2e/screen_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

namespace quelmar::test {

/// The real program in a real window, on an X server of the test's own with the Brazilian layout and an empty home.
/// The test sees only what a user would: the pixels, the sound and the files.
class RealDesktop : public ::testing::Test {
protected:
    RealDesktop();

    void startWindowManager();

    /// The first word is "quelmar" or "quelmar-ola". Returns when the window is there.
    void start(std::vector<std::string> command = {"quelmar"});

    /// The program's exit code.
    int waitForEnd();

    pid_t programId() const { return program_->id(); }
    bool isRunning() { return program_->isRunning(); }

    /// Changes ORBELO.INI, after doing what a first run does.
    void set(std::string_view section, std::string_view key, std::string_view value);

    /// Makes a shell script, and gives its path. The script notes its process group for `awaitOutsidePrograms`.
    std::string makeProgram(std::string_view name, std::string_view script);

    /// Waits until every script that `makeProgram` made and that has been run has ended, with all that it started.
    /// The program drops what is typed while an outside program of its own runs, so a test waits for this before the
    /// next key.
    void awaitOutsidePrograms();

    /// Shell that copies the file given to a script ("$1") to `path` whole: it writes beside and renames, so that the
    /// copy is there only once it is whole.
    static std::string copyWhole(std::string_view path);

    /// Waits until a file that comes whole (one that `copyWhole` makes) is there and the scripts have ended
    /// (`awaitOutsidePrograms`), and gives what the file holds.
    std::string awaitFile(std::string_view path);

    /// Waits until a file that the program writes holds `expected`, and gives what it holds then: such a file is there
    /// as soon as it is made, and whole only a moment later.
    std::string awaitContents(std::string_view path, std::string_view expected);

    /// Keys by their X names, parted by blanks: "ctrl+x Return".
    void press(std::string_view keys);
    void type(std::string_view utf8);

    /// Types into a line editor until the screen shows all of the text, then presses Enter. xdotool types a character
    /// that no key of the layout gives by remapping a key for a moment, and under load the program may see the key
    /// after the mapping has gone back; the editor may also drop what comes during its opening beep.
    void enter(std::string_view utf8);

    /// Waits until the screen shows the UTF-8 text. Throws when it never does.
    void see(std::string_view utf8);

    /// `see`, then `press`.
    void answer(std::string_view question, std::string_view keys);

    /// In UTF-8.
    std::string screen();

    /// Of the window. It costs far less than a look at the screen.
    std::string caption() { return reader_->readCaption(std::stoul(window)); }

    /// Runs a program on this desktop, and gives what it prints.
    std::string run(const std::vector<std::string>& command);

    /// What the sound device has been given since the program started: one channel, at 44100 Hz.
    std::vector<short> sound() const;

    PrivateHome home;
    std::vector<std::string> environment;
    std::string window;

private:
    std::filesystem::path outsideGroups() const { return home.root() / "outside-groups"; }

    ChildProcess xServer_;
    std::optional<ScreenReader> reader_;
    std::optional<ChildProcess> windowManager_;
    std::optional<ChildProcess> program_;
};

} // namespace quelmar::test
