/*
 * Keeps secrets and their labels in two maps under the same names, which a test can read or fill
 * directly. With isAvailable false, the maps stay as they are and nothing is found.
 */
#pragma once

#include "platform/secret_store.h"

#include <algorithm>
#include <map>

namespace quelmar::test {

struct MemorySecretStore : platform::SecretStore {
    std::map<std::string, std::string> secrets;
    std::map<std::string, platform::SecretLabels> labels; ///< of each secret
    bool isAvailable = true;                              ///< false behaves as a desktop without a keyring

    std::optional<std::string> find(std::string_view name, const platform::SecretLabels& asked) override {
        const auto found = secrets.find(std::string(name));
        if (!isAvailable || found == secrets.end())
            return std::nullopt;
        // A secret that a test put straight into the map has no labels yet; this gives it an empty
        // set, which matches only when none are asked for.
        const auto& own = labels[found->first];
        const bool hasAll = std::ranges::all_of(asked, [&](const auto& label) {
            const auto ownLabel = own.find(label.first);
            return ownLabel != own.end() && ownLabel->second == label.second;
        });
        return hasAll ? std::optional(found->second) : std::nullopt;
    }

    Result<> store(std::string_view name, const platform::SecretLabels& given, std::string_view secret) override {
        if (!isAvailable)
            return Error::WriteFailed;
        // Storing under a known name replaces both the secret and all its labels.
        secrets[std::string(name)] = secret;
        labels[std::string(name)] = given;
        return {};
    }

    // Succeeds also when the name is unknown or the store is unavailable.
    Result<> remove(std::string_view name) override {
        if (isAvailable) {
            secrets.erase(std::string(name));
            labels.erase(std::string(name));
        }
        return {};
    }
};

} // namespace quelmar::test
