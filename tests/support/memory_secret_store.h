#pragma once

#include "platform/secret_store.h"

#include <map>

namespace quelmar::test {

struct MemorySecretStore : platform::SecretStore {
    std::map<std::string, std::string> secrets;
    bool isAvailable = true; ///< false behaves as a desktop without a keyring

    std::optional<std::string> find(std::string_view name) override {
        const auto found = secrets.find(std::string(name));
        return isAvailable && found != secrets.end() ? std::optional(found->second) : std::nullopt;
    }

    Result<> store(std::string_view name, std::string_view secret) override {
        if (!isAvailable)
            return Error::WriteFailed;
        secrets[std::string(name)] = secret;
        return {};
    }

    Result<> remove(std::string_view name) override {
        if (isAvailable)
            secrets.erase(std::string(name));
        return {};
    }
};

} // namespace quelmar::test
