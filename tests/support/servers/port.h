#pragma once

#include "platform/handle.h"

namespace quelmar::test {

/// A free port of 127.0.0.1, kept from every other test for as long as this lives. Connections to it are refused until
/// it listens, or until a server that sets SO_REUSEADDR does.
class Port {
public:
    Port();

    int number() const { return number_; }
    const platform::Handle& socket() const { return socket_; }

    bool isServed() const;

private:
    platform::Handle socket_;
    int number_;
};

} // namespace quelmar::test
