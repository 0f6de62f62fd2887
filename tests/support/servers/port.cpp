/*
 * Reserves a loopback port by binding a socket to port 0, for which the kernel picks a free
 * number, and holding it open.
 */
#include "tests/support/servers/port.h"

#include <cstdint>
#include <netinet/in.h>
#include <stdexcept>

namespace quelmar::test {
namespace {

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

platform::Handle makeSocket() {
    return platform::Handle(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

} // namespace

Port::Port() : socket_(makeSocket()) {
    auto address = loopback(0);
    socklen_t size = sizeof address;
    const int yes = 1;
    // The order matters: the port is chosen while SO_REUSEADDR is off, so it is not shared with
    // another socket. Setting it afterwards lets a server that also sets it bind here.
    if (bind(socket_.number(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(socket_.number(), reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        setsockopt(socket_.number(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0)
        throw std::runtime_error("can't find a free port");
    number_ = ntohs(address.sin_port);
}

// The probing socket closes straight away, so the server sees a client come and go.
bool Port::isServed() const {
    const auto address = loopback(number_);
    return connect(makeSocket().number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace quelmar::test
