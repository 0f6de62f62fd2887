#pragma once

#include "tests/support/private_home.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace quelmar::test {

/// A real gnome-keyring, empty and unlocked, on a session bus of its own.
class PrivateKeyring {
public:
    PrivateKeyring();
    PrivateKeyring(const PrivateKeyring&) = delete;
    ~PrivateKeyring();

    /// The value for DBUS_SESSION_BUS_ADDRESS.
    const std::string& busAddress() const { return busAddress_; }

    void lock() const;

    /// Of this program, under the name, locked or not. The name has no comma or quote.
    int countItems(std::string_view utf8Name) const;

    /// From now on the service is there but answers nothing.
    void freeze() const;

private:
    TemporaryFolder home_;
    std::FILE* session_ = nullptr;
    std::string busAddress_;
    int daemon_ = 0;
};

} // namespace quelmar::test
