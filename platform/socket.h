#pragma once

#include "platform/network.h"

#include <memory>
#include <span>
#include <string_view>

namespace quelmar::platform {

class TlsSession;

/// The system's trusted root certificates. They are read at the first handshake, which is slow, so keep one of these
/// for a run of connections.
class TrustStore {
public:
    TrustStore();
    ~TrustStore();

private:
    friend class TlsSession;
    struct Context;
    std::unique_ptr<Context> context_;
};

/// A TCP connection, in the clear until `startTls`. A peer that hangs up gives `Lost`, never a signal.
class Socket {
public:
    /// `address` is one of those that `lookUpHost` gives.
    static NetworkResult<Socket> connect(std::string_view address, int port, Waiter wait);

    Socket(Socket&&) noexcept;
    Socket& operator=(Socket&&) = delete;
    ~Socket();

    /// Succeeds only when the peer's certificate is trusted, in date, and issued for this name or address. After a
    /// failure nothing more can be sent or received.
    NetworkResult<> startTls(TrustStore& trusted, std::string_view hostName);

    /// Waits for at least one byte, and tells how many came.
    NetworkResult<std::size_t> receive(std::span<char> buffer);

    /// Sends all the bytes.
    NetworkResult<> send(std::string_view bytes);

private:
    Socket(Handle handle, Waiter wait);

    Handle handle_;
    Waiter wait_;
    std::unique_ptr<TlsSession> tls_; // After the handle, so that it can say goodbye before the handle closes.
};

} // namespace quelmar::platform
