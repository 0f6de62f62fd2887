/*
 * Accepts connections one at a time on a thread and hands each to the script as a `PeerLink`,
 * which sends and reads in the clear or through TLS once `startTls` has been called. The
 * `serving_` mutex is held while a connection is served, so waiting for idleness is just taking it
 * and letting it go.
 */
#include "tests/support/servers/scripted_peer.h"

#include <csignal>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

namespace quelmar::test {
namespace {

/// Only the peer's thread is spared, so that a client which raises the signal still dies of it.
void blockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

} // namespace

PeerLink::PeerLink(platform::Handle socket) : socket_(std::move(socket)), tls_(nullptr, SSL_free) {
    // Otherwise small writes could be held back and merged, which would defeat `trickle`.
    const int yes = 1;
    setsockopt(socket_.number(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

void PeerLink::send(std::string_view bytes) {
    // Goes on after a partial write, and gives up silently once the client has gone.
    for (ssize_t count = 0; !bytes.empty(); bytes.remove_prefix(static_cast<std::size_t>(count))) {
        count = tls_ ? SSL_write(tls_.get(), bytes.data(), static_cast<int>(bytes.size()))
                     : write(socket_.number(), bytes.data(), bytes.size());
        if (count <= 0)
            return;
    }
}

void PeerLink::trickle(std::string_view bytes) {
    for (const char& byte : bytes) {
        send({&byte, 1});
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// Bytes after the line stay in `unread_`, so commands that arrive together are returned one by
// one. An unfinished line is lost when the client leaves.
std::optional<std::string> PeerLink::readLine() {
    std::size_t end = 0;
    while ((end = unread_.find("\r\n")) == std::string::npos) {
        char buffer[4096];
        const ssize_t count =
            tls_ ? SSL_read(tls_.get(), buffer, sizeof buffer) : read(socket_.number(), buffer, sizeof buffer);
        if (count <= 0)
            return std::nullopt;
        unread_.append(buffer, static_cast<std::size_t>(count));
    }
    auto line = unread_.substr(0, end);
    unread_.erase(0, end + 2);
    return line;
}

void PeerLink::ignoreClient() {
    // POLLRDHUP is reported even while bytes from the client wait unread.
    pollfd watched{.fd = socket_.number(), .events = POLLRDHUP};
    poll(&watched, 1, -1);
}

bool PeerLink::startTls(const Certificate& certificate) {
    const std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    SSL_CTX_use_certificate_chain_file(context.get(), certificate.file().c_str());
    SSL_CTX_use_PrivateKey_file(context.get(), certificate.keyFile().c_str(), SSL_FILETYPE_PEM);
    // The connection holds its own reference to the context, which may therefore be freed on
    // return.
    tls_.reset(SSL_new(context.get()));
    SSL_set_fd(tls_.get(), socket_.number());
    return SSL_accept(tls_.get()) == 1;
}

ScriptedPeer::ScriptedPeer(std::function<void(PeerLink&)> script) : script_(std::move(script)) {
    // Listening begins before the constructor returns, so a client can connect at once, even if
    // the thread has yet to run.
    listen(port_.socket().number(), SOMAXCONN);
    thread_ = std::thread([this] { serve(); });
}

ScriptedPeer::~ScriptedPeer() {
    // Wakes the thread from a blocked accept, which then fails and ends its loop. A script still
    // running is waited for.
    shutdown(port_.socket().number(), SHUT_RDWR);
    thread_.join();
}

void ScriptedPeer::waitUntilIdle() const {
    const std::scoped_lock idle(serving_);
}

void ScriptedPeer::serve() {
    blockBrokenPipeSignal();
    while (platform::Handle socket{accept4(port_.socket().number(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        // Declared before `link`, so the connection is closed before the mutex is released.
        const std::scoped_lock busy(serving_);
        PeerLink link(std::move(socket));
        script_(link);
    }
}

} // namespace quelmar::test
