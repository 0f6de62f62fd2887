#pragma once

#include "platform/handle.h"
#include "tests/support/servers/certificate.h"
#include "tests/support/servers/port.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct ssl_st;

namespace quelmar::test {

/// The server's end of one connection. Its calls block.
class PeerLink {
public:
    explicit PeerLink(platform::Handle socket);

    void send(std::string_view bytes);

    /// A packet for each byte.
    void trickle(std::string_view bytes);

    /// Without its CR LF; nothing once the client has gone.
    std::optional<std::string> readLine();

    /// Reads nothing, and returns when the client has gone.
    void ignoreClient();

    bool startTls(const Certificate& certificate);

private:
    platform::Handle socket_;
    std::unique_ptr<ssl_st, void (*)(ssl_st*)> tls_;
    std::string unread_;
};

/// A server on loopback that runs a script, on a thread of its own, for one connection after another, and hangs up
/// when the script returns. The client must close its connection before this ends.
class ScriptedPeer {
public:
    explicit ScriptedPeer(std::function<void(PeerLink&)> script);
    ~ScriptedPeer();

    int port() const { return port_.number(); }

    /// Waits for the connection being served to end. What the script touched is then safe to look at.
    void waitUntilIdle() const;

private:
    void serve();

    Port port_;
    std::function<void(PeerLink&)> script_;
    mutable std::mutex serving_;
    std::thread thread_;
};

} // namespace quelmar::test
