#pragma once

#include "platform/handle.h"
#include "platform/result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::platform {

enum class NetworkError {
    Cancelled, ///< The user gave up waiting.
    NoAnswer,  ///< The peer said nothing for too long.
    UnknownHost,
    NoSocket,
    NoLocalPort,
    Unreachable,
    TlsFailed, ///< The handshake failed, or the peer's certificate is not to be trusted for its name.
    Lost,      ///< The peer hung up, or the connection broke.
};

template <typename Value = void>
using NetworkResult = Result<Value, NetworkError>;

/// Does all the waiting of the network's operations, which never block by themselves. It may return before the state
/// holds, and is then called again. A failure gives the operation up, and the operation fails with it.
using Waiter = std::function<NetworkResult<>(Readiness)>;

/// This machine can make Internet sockets at all.
bool isNetworkAvailable();

/// An interface that is up, other than loopback, has an address. Without one, this machine can reach only itself. True
/// when the interfaces can't be listed.
bool hasOutwardAddress();

/// This machine's name, or "localhost" when it has none.
std::string localHostName();

/// The numeric addresses, IPv4 and IPv6, of a name or address, in the order in which to try them. Never empty.
NetworkResult<std::vector<std::string>> lookUpHost(std::string_view name, const Waiter& wait);

} // namespace quelmar::platform
