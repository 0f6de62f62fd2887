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

    /// Repeats an OpenSSL call, waiting for whatever it asks for, until it succeeds or fails for good.
    template <typename Call>
    NetworkResult<> complete(Call call, NetworkError failure);

    int socket_;
    Waiter wait_;
    std::unique_ptr<SSL, decltype(&SSL_free)> session_{nullptr, SSL_free};
    bool usable_ = false;
};

} // namespace quelmar::platform
