/*
 * Runs a TLS client over a non-blocking socket. `connectTls` builds the session and shakes hands,
 * after which `readTls` and `writeTls` carry the data. All three go through `complete`, which
 * turns OpenSSL's requests to wait into calls of the waiter. They share `usable_`: once it is
 * false, calls fail without reaching OpenSSL. The OpenSSL context is made at the first connection
 * and kept in the trust store for later ones.
 */
#include "platform/linux/tls_session.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

namespace quelmar::platform {
namespace {

using ContextPointer = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

ContextPointer createTlsContext() {
    ContextPointer context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    if (context) {
        // Makes the handshake fail when the certificate doesn't verify; without a callback,
        // OpenSSL's own verdict stands.
        SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_default_verify_paths(context.get());
        SSL_CTX_set_read_ahead(context.get(), 1); // One system call for a record, not two.
    }
    return context;
}

int sendWithoutSignal(BIO* output, const char* bytes, int length) {
    const auto socket = static_cast<int>(BIO_get_fd(output, nullptr));
    const auto count = static_cast<int>(send(socket, bytes, static_cast<std::size_t>(length), MSG_NOSIGNAL));
    BIO_clear_retry_flags(output);
    // The retry flag makes `SSL_get_error` ask for a wait when the socket is full, instead of
    // reporting a broken connection.
    if (BIO_sock_should_retry(count))
        BIO_set_retry_write(output);
    return count;
}

/// OpenSSL's own socket output uses write(), which raises SIGPIPE when the peer has hung up.
const BIO_METHOD* quietSocketOutput() {
    // Made once and never freed, since the sessions' outputs refer to it. All but the writing is
    // borrowed from OpenSSL's socket BIO, so setting and getting the descriptor work as usual.
    static const BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_TYPE_SOCKET, "socket output without SIGPIPE");
        BIO_meth_set_create(made, BIO_meth_get_create(BIO_s_socket()));
        BIO_meth_set_destroy(made, BIO_meth_get_destroy(BIO_s_socket()));
        BIO_meth_set_ctrl(made, BIO_meth_get_ctrl(BIO_s_socket()));
        BIO_meth_set_write(made, sendWithoutSignal);
        return made;
    }();
    return method;
}

bool requireCertificateFor(SSL* session, const std::string& hostName) {
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), hostName.c_str()) == 1)
        return true; // An address is never announced as a server name (RFC 6066, 3).
    // To OpenSSL an empty name means any name at all, and a leading dot any name in that domain.
    if (hostName.empty() || hostName.starts_with('.'))
        return false;
    // Drops the root dot, so "example.com." is checked and announced as "example.com". The test
    // above ensures that some other character remains.
    const auto name = hostName.substr(0, hostName.find_last_not_of('.') + 1);
    return SSL_set1_host(session, name.c_str()) == 1 && SSL_set_tlsext_host_name(session, name.c_str()) == 1;
}

} // namespace

struct TrustStore::Context {
    ContextPointer openssl = createTlsContext();
};

TrustStore::TrustStore() = default;
TrustStore::~TrustStore() = default;

TlsSession::~TlsSession() {
    // After a fatal error or an unfinished handshake, OpenSSL must not be asked for a shutdown.
    // The goodbye is tried once, without waiting for the peer's.
    if (usable_)
        SSL_shutdown(session_.get());
}

template <typename Call>
NetworkResult<> TlsSession::complete(Call call, NetworkError failure, Interruption interruption) {
    while (usable_) {
        // `SSL_get_error` also looks at the thread's error queue, where an older error would make
        // a mere wait look fatal.
        ERR_clear_error();
        const int need = SSL_get_error(session_.get(), call());
        if (need == SSL_ERROR_NONE)
            return {};
        usable_ = need == SSL_ERROR_WANT_READ || need == SSL_ERROR_WANT_WRITE;
        if (!usable_)
            break;
        // The direction comes from OpenSSL, not from the kind of call, because a read may need to
        // write first and the reverse.
        if (const auto waited =
                wait_({socket_, need == SSL_ERROR_WANT_READ ? Readiness::To::Read : Readiness::To::Write});
            !waited) {
            usable_ = interruption == Interruption::Resumable;
            return waited.error();
        }
    }
    // Also the answer when the session was already unusable: after an interrupted write, the next
    // read gives `Lost`.
    return failure;
}

bool TlsSession::prepare(TrustStore& trusted, const std::string& hostName) {
    if (!trusted.context_)
        trusted.context_ = std::make_unique<TrustStore::Context>();
    session_.reset(SSL_new(trusted.context_->openssl.get()));
    if (!session_ || SSL_set_rfd(session_.get(), socket_) != 1)
        return false;
    BIO* output = BIO_new(quietSocketOutput());
    // Must follow `SSL_set_rfd`, which would otherwise reuse this output for reading, and it has
    // no read function. The session now owns it, while `BIO_NOCLOSE` leaves the socket open.
    SSL_set0_wbio(session_.get(), output);
    return BIO_set_fd(output, socket_, BIO_NOCLOSE) == 1 && requireCertificateFor(session_.get(), hostName);
}

NetworkResult<> TlsSession::connectTls(TrustStore& trusted, std::string_view hostName) {
    usable_ = prepare(trusted, std::string(hostName));
    // If `prepare` failed, the call is never made and the result is `TlsFailed`.
    return complete([&] { return SSL_connect(session_.get()); }, NetworkError::TlsFailed);
}

NetworkResult<std::size_t> TlsSession::readTls(std::span<char> buffer) {
    std::size_t count = 0;
    const auto read = complete([&] { return SSL_read_ex(session_.get(), buffer.data(), buffer.size(), &count); },
                               NetworkError::Lost, Interruption::Resumable);
    if (!read)
        return read.error();
    return count;
}

NetworkResult<> TlsSession::writeTls(std::string_view bytes) {
    std::size_t count = 0;
    // Partial writes aren't enabled, so success means that all the bytes were taken and the count
    // needs no check.
    return complete([&] { return SSL_write_ex(session_.get(), bytes.data(), bytes.size(), &count); },
                    NetworkError::Lost);
}

} // namespace quelmar::platform
