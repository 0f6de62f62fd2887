#pragma once

#include "platform/result.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// What a secret is for, such as the server and the account that a password was typed for: a label's name and value.
/// The keyring shows them beside the secret.
using SecretLabels = std::map<std::string, std::string, std::less<>>;

/// The user's protected store of secrets, one under each name, each with its labels. A secret is any bytes.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// Nothing when there is no such secret, when its labels don't include all of `labels`, or when it can't be had
    /// now.
    virtual std::optional<std::string> find(std::string_view name, const SecretLabels& labels) = 0;

    /// Takes the place of the secret of that name, whatever its labels.
    virtual Result<> store(std::string_view name, const SecretLabels& labels, std::string_view secret) = 0;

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
