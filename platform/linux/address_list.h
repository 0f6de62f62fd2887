#pragma once

#include <memory>
#include <netdb.h>
#include <string>

namespace quelmar::platform {

using AddressList = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

/// The TCP addresses of a host; null when there is none. It blocks, unless the flags hold AI_NUMERICHOST.
inline AddressList findAddresses(const std::string& host, int port, int flags) {
    const addrinfo wanted{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const bool succeeded = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) == 0;
    return {succeeded ? found : nullptr, freeaddrinfo};
}

} // namespace quelmar::platform
