/*
 * Sets up a private desktop in one folder and asks findDesktopProgram for an editor, a browser and
 * a player. The XDG variables must point to that folder before the first lookup, and the programs
 * and defaults must be in place by then.
 */
#include "platform/default_programs.h"
#include "tests/support/private_home.h"
#include "tests/support/scoped_variable.h"

#include <gtest/gtest.h>

namespace quelmar::platform {
namespace {

// One test, since GLib reads the folders' names once in a process.
TEST(DesktopPrograms, TheDefaultIsPreferredUnlessItCannotServe) {
    const test::PrivateHome home;
    const auto root = home.root().string();
    const test::ScopedVariable dataHome("XDG_DATA_HOME", root), dataFolders("XDG_DATA_DIRS", root);
    const test::ScopedVariable configHome("XDG_CONFIG_HOME", root), configFolders("XDG_CONFIG_DIRS", root);
    const auto install = [&](const std::string& name, const std::string& arguments, const std::string& keys) {
        std::filesystem::create_symlink("/bin/true", home.root() / name);
        home.write(root + "/applications/" + name + ".desktop",
                   "[Desktop Entry]\nType=Application\nName=x\nExec=" + root + "/" + name + arguments + "\n" + keys);
    };
    // The default for text/plain runs in a terminal, and office lacks the TextEditor category, so
    // mousepad is the one left to serve as editor.
    install("terminal", " %F", "MimeType=text/plain;\nCategories=TextEditor;\nTerminal=true\n");
    install("office", " %U", "MimeType=text/plain;\nCategories=Office;\n");
    install("mousepad", " %i --title \"a b\" %U", "MimeType=text/plain;\nCategories=Utility;TextEditor;\n");
    // The default is neither first nor last by name, so no plain ordering of the three could find
    // it.
    for (const auto* browser : {"a", "chosen", "z"})
        install(browser, " %u", "MimeType=text/html;\nCategories=WebBrowser;\n");
    install("wrapped", " @@ %U @@", "MimeType=audio/mpeg;\nCategories=Player;\n");
    home.write(root + "/mimeapps.list",
               "[Default Applications]\ntext/plain=terminal.desktop\ntext/html=chosen.desktop\n");

    // The field codes %i and %U are dropped, while the quoted title stays one argument.
    EXPECT_EQ(findDesktopProgram(ProgramKind::TextEditor), '"' + root + R"(/mousepad" --disable-server --title "a b")");
    EXPECT_EQ(findDesktopProgram(ProgramKind::Browser), root + "/chosen");
    EXPECT_EQ(findDesktopProgram(ProgramKind::Player), std::nullopt);
}

} // namespace
} // namespace quelmar::platform
