#pragma once

#include "platform/socket.h"

#include <memory>
#include <openssl/ssl.h>

namespace quelmar::platform {

/// The client's side of TLS, on a non-blocking socket that outlives it.
class TlsSession {
public:
    TlsSession(int socket, Waiter wait) : socket_(socket), wait_(std::move(wait)) {}
    TlsSession(const TlsSession&) = delete;
    ~TlsSession();

    NetworkResult<> connectTls(TrustStore& trusted, std::string_view hostName);
    NetworkResult<std::size_t> readTls(std::span<char> buffer);
    NetworkResult<> writeTls(std::string_view bytes);

private:
    bool prepare(TrustStore& trusted, const std::string& hostName);

    /// What a wait cut short leaves of the session. A read can simply be made again later, while a write or a handshake
    /// that OpenSSL has begun must be repeated with the same arguments (SSL_write(3)), which no caller keeps.
    enum class Interruption { Resumable, Final };

    /// Repeats an OpenSSL call, waiting for whatever it asks for, until it succeeds or fails for good.
    template <typename Call>
    NetworkResult<> complete(Call call, NetworkError failure, Interruption interruption = Interruption::Final);

    int socket_;
    Waiter wait_;
    std::unique_ptr<SSL, decltype(&SSL_free)> session_{nullptr, SSL_free};
    bool usable_ = false;
};

} // namespace quelmar::platform
