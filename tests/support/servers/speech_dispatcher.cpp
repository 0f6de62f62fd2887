#include "tests/support/servers/speech_dispatcher.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quelmar::test {
namespace {

/// The socket's file appears a moment before the server listens on it.
bool acceptsConnections(const std::filesystem::path& socketPath) {
    sockaddr_un address{.sun_family = AF_UNIX};
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

} // namespace

PrivateSpeechDispatcher::PrivateSpeechDispatcher() {
    const auto& folder = folder_.path();
    // A long text is held by reading this pipe, whose end comes only when this object ends.
    mkfifo((folder / "hold").c_str(), 0600);
    hold_ = platform::Handle(open((folder / "hold").c_str(), O_RDWR | O_CLOEXEC));
    if (!hold_)
        throw std::runtime_error("can't make the pipe that holds a long text");
    std::ofstream(folder / ".libao") << "default_driver=null\n";
    std::ofstream(folder / "speechd.conf") << "AudioOutputMethod \"libao\"\n"
                                           << R"(AddModule "scribe" "sd_generic" )" << folder / "scribe.conf"
                                           << "\nDefaultModule scribe\n";
    // The module puts the text in place of the first $DATA only, so the command names it once. printf, unlike echo,
    // leaves backslashes as they are.
    std::ofstream(folder / "scribe.conf")
        << R"(GenericExecuteSynth "text=\'$DATA\'; printf \'%s\\n\' \"$VOICE:$text\" >> )"
        << (folder / "spoken").string() << R"(; printf \'%s\\n\' \"$RATE\" >> )" << (folder / "rates").string()
        << "; case $text in *longa*) cat " << (folder / "hold").string() << ";; esac\"\n"
        << "GenericRateForceInteger 1\n"
        << "GenericLanguage \"pt-br\" \"pt-br\" \"utf-8\"\n"
        << "AddVoice \"en\" \"MALE1\" \"john\"\n"
        << "AddVoice \"pt-br\" \"FEMALE1\" \"ana\"\n";

    process_.emplace(
        std::vector<std::string>{"speech-dispatcher", "--run-single", "--timeout=0", "--config-dir", folder,
                                 "--log-dir", folder, "--pid-file", folder / "pid",
                                 "--communication-method=unix_socket", "--socket-path", folder / "socket"},
        ChildProcess::Options{.environment = {"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string()},
                              .output = folder / "output"});
    if (!eventually([&] { return acceptsConnections(folder / "socket"); }))
        throw std::runtime_error("speech-dispatcher did not start");
}

PrivateSpeechDispatcher::~PrivateSpeechDispatcher() {
    // The server's own way out can hang when it is ended in the middle of a text, and nothing of it needs to be kept.
    process_->stop(SIGKILL);
    // A text still held ends now, and one that was about to be held finds no pipe.
    std::filesystem::remove(folder_.path() / "hold");
    hold_.close();
}

std::string PrivateSpeechDispatcher::spoken() const {
    std::ostringstream lines;
    lines << std::ifstream(folder_.path() / "spoken").rdbuf();
    return lines.str();
}

std::string PrivateSpeechDispatcher::rates() const {
    std::ostringstream lines;
    lines << std::ifstream(folder_.path() / "rates").rdbuf();
    return lines.str();
}

} // namespace quelmar::test
