/*
 * Checks that readRegistryString answers from the Linux desktop's own settings: shell folders from
 * user-dirs.dirs, voice databases from the data folders. Other names give no value.
 */
#include "platform/registry.h"
#include "tests/support/private_home.h"
#include "tests/support/scoped_variable.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <gtest/gtest.h>

namespace quelmar::platform {
namespace {

TEST(Registry, ShowsTheUsersFoldersAndTheInstalledVoices) {
    const test::PrivateHome home;
    const std::string root = home.root();
    const test::ScopedVariable homeVariable("HOME", root);
    // Without this variable the settings folder is .config in the home folder, where the file is
    // written below.
    const test::ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    const test::ScopedVariable data("XDG_DATA_DIRS", root + "/share");
    home.write(root + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Área de Trabalho\"\n");
    home.write(root + "/share/mbrola/br4/br4", "");

    const auto folder = [](const char* name) {
        return readRegistryString(RegistryRoot::CurrentUser, text::concat(shellFoldersKey, name));
    };
    const auto voice = [](const char* name) {
        return readRegistryString(RegistryRoot::LocalMachine, text::concat(mbrolaDatabasesKey, name));
    };
    // The key's case does not matter, $HOME is expanded, and the UTF-8 of the file comes back as
    // Latin-1.
    EXPECT_EQ(folder("desktop"), text::concat(root, "/Área de Trabalho"_l1));
    EXPECT_EQ(folder("Nowhere"), std::nullopt);
    EXPECT_EQ(voice("br4\\"), root + "/share/mbrola/br4/br4");
    EXPECT_EQ(voice("br9\\"), std::nullopt);
    // The name of a folder alone, without the key before it, finds nothing.
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "Desktop"), std::nullopt);
}

} // namespace
} // namespace quelmar::platform
