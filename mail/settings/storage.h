#pragma once

#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "runtime/settings_file.h"

#include <string>
#include <string_view>

namespace quelmar::mail {

/// The client's section of ORBELO.INI.
constexpr std::string_view clientSection = "QUELMAR";

/// The named configurations, one section each, in the settings directory.
constexpr std::string_view configurationsFileName = "QUELMAR.INI";

enum class SettingsError {
    NotFound,       ///< there is no such configuration or provider, and nothing changed
    WriteFailed,    ///< a settings file could not be written; it is as it was
    KeyringRefused, ///< all was done, except that a password could not be kept or removed
};

using SettingsResult = Result<void, SettingsError>;

/// The places where settings and passwords are kept between runs.
struct SettingsStorage {
    const platform::FileSystem& files;
    runtime::SettingsFile& file;
    platform::SecretStore& secrets;

    /// A setting of the client's section, as `readOrbeloIni` gives it.
    std::string read(std::string_view key) const { return file.readOrbeloIni(clientSection, key); }

    platform::IniFile configurations() const { return {files, configurationsFileName}; }
};

/// The outcome of writing a settings file.
inline SettingsResult asSettingsResult(const Result<>& written) {
    return written ? SettingsResult() : SettingsError::WriteFailed;
}

/// For steps that are all tried, whatever became of the earlier ones.
inline SettingsResult firstFailure(std::initializer_list<SettingsResult> steps) {
    for (const auto& step : steps)
        if (!step)
            return step;
    return {};
}

} // namespace quelmar::mail
