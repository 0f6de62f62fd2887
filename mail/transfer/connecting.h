#pragma once

#include "mail/client.h"
#include "mail/net/connection.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// What receiving and sending have in common on their way to a server. Esc ends each of these waits, and stays queued.

namespace quelmar::mail {

/// At the start of the program: tells the user when this machine can't use the network at all.
void startNetwork(runtime::Runtime& runtime);

enum class Security { None, Tls };
enum class ConnectFailure { NoConnection, NoTls, Cancelled };

/// Tries each address of the host in turn. A failure has been told to the user, unless it was their Esc.
/// In debug mode the connection shows its protocol lines.
Result<Connection, ConnectFailure> connectToServer(Client& client, std::string_view host, int port, Security security,
                                                   platform::TrustStore& trusted);

/// Where a server fell silent. Before it has let the user in, most likely the port is that of another service, or
/// security is on where the server has none, or the other way round; a server that has answered the login was reached
/// by the right port and security, and something else went wrong.
enum class Silence { AtLogin, AfterLogin };

/// Says that the server stopped answering, and, at login, what may be wrong.
void reportNoAnswer(runtime::Runtime& runtime, Silence silence);

/// Asks for the password, unseen and unheard, when it is blank. False when the user gives none, or presses Esc.
bool askPasswordIfBlank(runtime::Runtime& runtime, std::string& password);

/// The pause between two connections. False when Esc cut it short.
bool pauseUnlessCancelled(runtime::Console& console, std::chrono::milliseconds pause);

/// Names an activity in the window's title for as long as it lives.
class [[nodiscard]] ActivityTitle {
public:
    ActivityTitle(Client& client, std::string_view activity);
    ActivityTitle(const ActivityTitle&) = delete;
    ~ActivityTitle() { show(""); }

    /// For when another activity has come and gone.
    void showAgain() const { show(activity_); }

private:
    void show(std::string_view activity) const;

    Client& client_;
    std::string_view activity_;
};

} // namespace quelmar::mail
