/*
 * Opens TCP connections on non-blocking sockets and moves bytes over them, either plainly or
 * through a TLS session. Whenever the socket isn't ready, the Waiter given to connect() is called,
 * and an error from it ends the operation. Once startTls() has been called, receive() and send()
 * both go through the session.
 */
#include "platform/socket.h"

#include "platform/linux/address_list.h"
#include "platform/linux/tls_session.h"

#include <cerrno>
#include <netinet/tcp.h>

namespace quelmar::platform {
namespace {

/// About half a minute. The system's two minutes are too long to wait before a server's next address is tried.
constexpr int connectRetries = 4;

void setTcpOption(const Handle& socket, int option, int value) {
    setsockopt(socket.number(), IPPROTO_TCP, option, &value, sizeof value);
}

bool bindToAnyPort(const Handle& socket, const addrinfo& peer) {
    // All but the family is zero, which means any address and a port of the system's choice.
    // Binding before connecting lets a lack of local ports be told from an unreachable peer.
    const sockaddr_storage anywhere{.ss_family = static_cast<sa_family_t>(peer.ai_family)};
    return bind(socket.number(), reinterpret_cast<const sockaddr*>(&anywhere), peer.ai_addrlen) == 0;
}

// A connection attempt that ends in the background leaves its result in SO_ERROR.
bool hasFailed(const Handle& socket) {
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(socket.number(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0;
}

/// Repeats a system call that moves bytes, waiting whenever it would block, until it has moved some.
template <typename Call>
NetworkResult<std::size_t> transfer(Call call, Readiness needed, const Waiter& wait) {
    while (true) {
        const ssize_t count = call();
        if (count > 0)
            return static_cast<std::size_t>(count);
        // Zero bytes received means that the peer has closed the connection. An empty buffer would
        // give the same count, so receive() needs room for at least one byte.
        if (count == 0 || (errno != EAGAIN && errno != EINTR))
            return NetworkError::Lost;
        if (const auto waited = wait(needed); !waited)
            return waited.error();
    }
}

} // namespace

NetworkResult<Socket> Socket::connect(std::string_view address, int port, Waiter wait) {
    // Only a numeric address is accepted, so no name is looked up here.
    const auto peer = findAddresses(std::string(address), port, AI_NUMERICHOST);
    if (!peer || port < 1 || port > UINT16_MAX)
        return NetworkError::Unreachable;
    Handle handle(socket(peer->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!handle)
        return NetworkError::NoSocket;
    if (!bindToAnyPort(handle, *peer))
        return NetworkError::NoLocalPort;
    setTcpOption(handle, TCP_NODELAY, 1); // Callers send whole commands and blocks; holding one back gains nothing.
    // This has to be set before the connection attempt starts.
    setTcpOption(handle, TCP_SYNCNT, connectRetries);

    if (::connect(handle.number(), peer->ai_addr, peer->ai_addrlen) != 0 && errno != EINPROGRESS)
        return NetworkError::Unreachable;
    // A wait may end without the socket being ready, so readiness is checked again each time.
    for (const Readiness answered{handle.number(), Readiness::To::Write}; !isReady(answered);)
        if (const auto waited = wait(answered); !waited)
            return waited.error();
    // The socket becomes writable when the attempt fails, too.
    if (hasFailed(handle))
        return NetworkError::Unreachable;
    return Socket(std::move(handle), std::move(wait));
}

Socket::Socket(Handle handle, Waiter wait) : handle_(std::move(handle)), wait_(std::move(wait)) {}
Socket::Socket(Socket&&) noexcept = default;
Socket::~Socket() = default;

NetworkResult<> Socket::startTls(TrustStore& trusted, std::string_view hostName) {
    // The session is kept even if the handshake fails, so later calls never fall back to plain
    // bytes.
    tls_ = std::make_unique<TlsSession>(handle_.number(), wait_);
    return tls_->connectTls(trusted, hostName);
}

NetworkResult<std::size_t> Socket::receive(std::span<char> buffer) {
    if (tls_)
        return tls_->readTls(buffer);
    return transfer([&] { return recv(handle_.number(), buffer.data(), buffer.size(), 0); },
                    {handle_.number(), Readiness::To::Read}, wait_);
}

NetworkResult<> Socket::send(std::string_view bytes) {
    if (tls_)
        return tls_->writeTls(bytes);
    while (!bytes.empty()) {
        // The system may take only a part: of 1000 bytes it may accept 600, and the next round
        // sends the other 400. MSG_NOSIGNAL turns a vanished peer into an error where a signal
        // would end the program.
        const auto sent = transfer([&] { return ::send(handle_.number(), bytes.data(), bytes.size(), MSG_NOSIGNAL); },
                                   {handle_.number(), Readiness::To::Write}, wait_);
        if (!sent)
            return sent.error();
        bytes.remove_prefix(*sent);
    }
    return {};
}

} // namespace quelmar::platform
