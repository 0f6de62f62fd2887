/*
 * Brings the program to a working connection with a server, or tells the user why there is none.
 * The host name is looked up, its addresses are tried in turn, and TLS, when asked for, starts on
 * the first socket that opens. Waiting for the lookup and for the socket goes through the console,
 * so that Esc can end it, and a cancellation passes up without a message. Other failures are
 * reported here before the caller gets them reduced to a few outcomes. The rest serves the same
 * sessions: a missing password, a pause, the window title.
 */
#include "mail/transfer/connecting.h"

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

using namespace std::chrono_literals;
using platform::Socket;

/// A server that says nothing for this long will not answer: most likely the port is that of another service, or the
/// one of TLS while the settings say that there is none, or the other way round.
constexpr auto longestSilence = 60s;

/// The system's resolver ends its own waits.
platform::Waiter waiterOf(runtime::Console& console, std::optional<std::chrono::milliseconds> atMost = {}) {
    // The console is captured by reference and must outlive the waiter.
    return [&console, atMost](platform::Readiness readiness) -> NetworkResult<> {
        switch (console.waitFor(readiness, atMost)) {
        case runtime::Console::HandleWait::Ready: return {};
        case runtime::Console::HandleWait::Cancelled: return NetworkError::Cancelled;
        case runtime::Console::HandleWait::TimedOut: break;
        }
        return NetworkError::NoAnswer;
    };
}

void traceProtocolLine(Client& client, std::string_view line) {
    // The flag is read for each line, so switching debug mode takes effect on an open connection.
    if (!client.debugMode)
        return;
    const ColourScope brown(client.console, Colour::Brown);
    client.console.writeLine(">>>", line);
}

/// A machine whose interfaces have no address but on loopback is off line. Its own name says nothing of that: many
/// systems map it to 127.0.0.1 whatever the network.
NetworkResult<> checkLocalAddress(Client& client) {
    if (platform::hasOutwardAddress())
        return {};
    auto found = platform::lookUpHost(platform::localHostName(), waiterOf(client.console));
    if (found.failedWith(NetworkError::Cancelled))
        return found.error();
    const auto addresses = std::move(found).valueOr({});
    const auto ipv4 = std::ranges::find_if(addresses, [](auto& address) { return !text::contains(address, ':'); });
    const std::string address = ipv4 == addresses.end() ? "0.0.0.0" : *ipv4;
    client.runtime.writeLineAndSpeak(address);
    client.runtime.writeLineAndSpeak(" - IP inválido indica internet desativada"_l1);
    return NetworkError::NoSocket;
}

NetworkResult<Socket> openSocket(Client& client, std::string_view host, int port) {
    if (client.settings.verifyLocalAddress)
        if (const auto checked = checkLocalAddress(client); !checked)
            return checked.error();
    const auto addresses = platform::lookUpHost(host, waiterOf(client.console));
    if (!addresses)
        return addresses.error();

    // Stands when the lookup gives no address at all. Otherwise the latest failure wins, except
    // that `Unreachable` stays: `Unreachable` and then `NoSocket` gives `Unreachable`.
    auto failure = NetworkError::NoSocket;
    for (const auto& address : *addresses) {
        client.console.writeLine("Conectando com ", address);
        // The limit starts afresh for each address, so two silent ones can take 120 seconds.
        auto socket = Socket::connect(address, port, waiterOf(client.console, longestSilence));
        if (socket || socket.error() == NetworkError::Cancelled)
            return socket;
        if (failure != NetworkError::Unreachable) // It says more than that the machine lacks IPv6.
            failure = socket.error();
    }
    return failure;
}

void reportFailure(Client& client, NetworkError failure) {
    // Returning before the flush leaves the Esc in the queue, where later waits can find it.
    if (failure == NetworkError::Cancelled)
        return;
    client.console.flushKeyboard();
    switch (failure) {
    case NetworkError::UnknownHost: return showAndSpeakMessage(client, Message::QZSEMSRV, 1);
    case NetworkError::NoLocalPort: return showAndSpeakMessage(client, Message::QZERBIND, 2);
    case NetworkError::TlsFailed: return showAndSpeakMessage(client, Message::QZSSLNAO, 2);
    case NetworkError::NoAnswer: return reportNoAnswer(client, Silence::AtLogin);
    default: showStatusMessage(client, Message::QZNAOCON);
    }
    // Only failures of the `default` case get this far; the others have returned after their own
    // message.
    if (failure == NetworkError::NoSocket)
        showStatusMessage(client, Message::QZNAOSOQ);
}

/// Like any beep it discards what was typed ahead, but it neither loses an Esc nor keeps the server waiting.
void signalConnection(Client& client) {
    if (!client.console.isKeyWaiting(Key::Esc))
        client.console.flushKeyboard();
    client.speech.startProgressBeep();
}

} // namespace

void startNetwork(Runtime& runtime) {
    if (!platform::isNetworkAvailable())
        showStatusMessage(runtime, Message::QZERRCOM);
}

Result<Connection, ConnectFailure> connectToServer(Client& client, std::string_view host, int port, Security security,
                                                   platform::TrustStore& trusted) {
    const std::string hostName(text::isBlank(host) ? "localhost" : text::trim(host));
    auto socket = openSocket(client, hostName, port);
    if (!socket) {
        reportFailure(client, socket.error());
        return socket.error() == NetworkError::Cancelled ? ConnectFailure::Cancelled : ConnectFailure::NoConnection;
    }
    signalConnection(client);

    // The tracer refers to `client`, so the client must outlive the connection returned.
    Connection connection(*std::move(socket), hostName,
                          [&client](std::string_view line) { traceProtocolLine(client, line); });
    if (const auto started = security == Security::Tls ? connection.startTls(trusted) : NetworkResult<>(); !started) {
        reportFailure(client, started.error());
        return started.error() == NetworkError::Cancelled ? ConnectFailure::Cancelled : ConnectFailure::NoTls;
    }
    return connection;
}

void reportNoAnswer(Runtime& runtime, Silence silence) {
    runtime.console.flushKeyboard(); // A waiting key would silence the message.
    showAndSpeakMessage(runtime, silence == Silence::AtLogin ? Message::QZSEMRES : Message::QZPAROU, 2);
}

bool askPasswordIfBlank(Runtime& runtime, std::string& password) {
    if (!text::isBlank(password))
        return true;
    showAndSpeakMessage(runtime, Colour::Red, Message::QZINFSEN, 1);
    // Typed into a separate string, so that Esc or a blank answer leaves the caller's password as
    // it was.
    std::string typed;
    const auto key = runtime::editSilentField(runtime, typed);
    runtime.console.writeLine();
    if (key == Key::Esc || text::isBlank(typed))
        return false;
    password = typed;
    return true;
}

bool pauseUnlessCancelled(runtime::Console& console, std::chrono::milliseconds pause) {
    // Fixed once, so that messages arriving meanwhile don't lengthen the pause: woken after 2 of 5
    // seconds, the loop waits for the other 3.
    const auto end = console.now() + pause;
    while (!console.isKeyWaiting(Key::Esc)) {
        if (console.now() >= end)
            return true;
        console.waitMessage(end);
    }
    return false;
}

// `activity_` is a view, so its text must live as long as this object; a literal does.
ActivityTitle::ActivityTitle(Client& client, std::string_view activity) : client_(client), activity_(activity) {
    show(activity);
}

void ActivityTitle::show(std::string_view activity) const {
    // Nothing is put between the configuration's name and the activity, so an activity brings its
    // own separator. The empty one, shown by the destructor, leaves the program's and the
    // configuration's names.
    client_.console.setWindowTitle(text::concat("QUELMAR ", client_.settings.configurationName, activity));
}

} // namespace quelmar::mail
