#pragma once

#include "platform/result.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// The user's protected store of secrets, each under a name. A secret is any bytes.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// Nothing when there is no such secret, or when it can't be had now.
    virtual std::optional<std::string> find(std::string_view name) = 0;

    virtual Result<> store(std::string_view name, std::string_view secret) = 0;

    /// Succeeds when the secret is known to be gone: also when there was none, or there is no store at all.
    virtual Result<> remove(std::string_view name) = 0;
};

/// How long a call waits for the desktop's service. Start-up reads secrets, so reading waits little.
struct SecretServicePatience {
    std::chrono::milliseconds reading{400};
    std::chrono::milliseconds writing{3000};
};

/// The desktop's keyring. Nothing is contacted until a call needs it. A locked keyring is left locked, since the
/// window that asks to unlock it would not speak. Once a call has run out of patience, the next ones fail at once for
/// some seconds.
std::unique_ptr<SecretStore> openSecretService(SecretServicePatience patience = {});

} // namespace quelmar::platform
