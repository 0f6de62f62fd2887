/*
 * Runs a shell script under dbus-run-session that starts the keyring daemon, and talks to it
 * through dbus-send. The constructor returns only when the script has reported the bus address and
 * the daemon's process id, which the other methods use. The pipe to the script's input holds the
 * session open until the destructor closes it.
 */
#include "tests/support/private_keyring.h"

#include <array>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace quelmar::test {
namespace {

/// Tells where the bus and the daemon are, then lives until its input ends, also if the test crashes.
constexpr std::string_view sessionScript = R"(
printf password | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
daemon=$!
until dbus-send --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.secrets | grep -q true; do
    kill -0 $daemon || exit
    sleep 0.02
done
echo "$DBUS_SESSION_BUS_ADDRESS $daemon"
read -r nothing
kill -KILL $daemon
)";

} // namespace

PrivateKeyring::PrivateKeyring() {
    const auto home = home_.path().string();
    // The stream is a temporary, so the script is complete on disk before the shell starts.
    std::ofstream(home + "/session") << sessionScript;
    mkfifo((home + "/ready").c_str(), 0600);
    // env -i clears the test's environment, so the daemon finds its home and runtime folder only
    // in the temporary one.
    const auto command = "cd '" + home + R"(' && exec >ready 2>log env -i PATH="$PATH" HOME="$PWD" )" +
                         R"(XDG_RUNTIME_DIR="$PWD" dbus-run-session sh session)";
    session_ = popen(command.c_str(), "we");
    // Opening the pipe waits until the shell opens its end. If the session ends without a report,
    // the reads fail and this throws.
    if (session_ == nullptr || !(std::ifstream(home + "/ready") >> busAddress_ >> daemon_))
        throw std::runtime_error("gnome-keyring didn't start under dbus-run-session");
}

PrivateKeyring::~PrivateKeyring() {
    // Closing the input ends the script's read, after which it kills the daemon. SIGKILL works on
    // a frozen daemon too.
    pclose(session_);
}

void PrivateKeyring::lock() const {
    const auto command = "dbus-send --bus='" + busAddress_ +
                         "' --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets "
                         "org.freedesktop.Secret.Service.Lock "
                         "array:objpath:/org/freedesktop/secrets/collection/login >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the keyring wasn't locked");
}

int PrivateKeyring::countItems(std::string_view utf8Name) const {
    // The name stands between single quotes in a list parted by commas, hence the ban on both.
    const auto command = "dbus-send --bus='" + busAddress_ +
                         "' --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets "
                         "org.freedesktop.Secret.Service.SearchItems "
                         "dict:string:string:application,quelmar,name,'" +
                         std::string(utf8Name) + "'";
    std::FILE* const reply = popen(command.c_str(), "re");
    if (reply == nullptr)
        throw std::runtime_error("the keyring wasn't searched");
    int count = 0;
    std::array<char, 512> line{};
    // The reply lists unlocked and locked items separately, each as an object path: one of each
    // gives 2.
    while (std::fgets(line.data(), line.size(), reply) != nullptr)
        count += std::string_view(line.data()).find("object path") != std::string_view::npos ? 1 : 0;
    if (pclose(reply) != 0)
        throw std::runtime_error("the keyring wasn't searched");
    return count;
}

void PrivateKeyring::freeze() const {
    kill(daemon_, SIGSTOP);
}

} // namespace quelmar::test
