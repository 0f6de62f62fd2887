#pragma once

#include "platform/file_system.h"
#include "platform/ini_file.h"

#include <functional>
#include <string>
#include <string_view>

namespace quelmar::runtime {

/// ORBELO.INI, which all the programs of the family share. Its system copy lies in the settings directory; while there
/// is none, a local copy in the start directory is read. Only the system copy is written.
class SettingsFile {
public:
    /// The longest value that a read gives.
    static constexpr std::size_t maxValueLength = 254;

    explicit SettingsFile(const platform::FileSystem& files);

    /// The value, or empty. An empty section is [ORBELO]. A leading "@", and every "@" before a backslash, becomes the
    /// family's directory.
    std::string readOrbeloIni(std::string_view section, std::string_view key) const;

    /// The value in the system copy, not expanded; `fallback` when the key is absent, but not when it is empty.
    std::string readDirect(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

    /// Several changes in one write.
    Result<> edit(const std::function<void(platform::IniDocument&)>& change) { return systemCopy_.edit(change); }

    Result<> write(std::string_view section, std::string_view key, std::string_view value) {
        return systemCopy_.write(section, key, value);
    }

    bool hasSystemCopy() const { return systemCopy_.exists(); }
    bool hasLocalCopy() const { return localCopy_.exists(); }

private:
    std::string startDirectory_;
    platform::IniFile systemCopy_;
    platform::IniFile localCopy_;
};

/// Yes/no settings are written "SIM" and "NAO". Each setting is read by one of these tests of its first character.
constexpr std::string_view yesNoText(bool yes) {
    return yes ? "SIM" : "NAO";
}

constexpr bool yesIfCapitalS(std::string_view value) {
    return value.starts_with('S');
}

constexpr bool yesIfS(std::string_view value) {
    return value.starts_with('S') || value.starts_with('s');
}

constexpr bool yesUnlessN(std::string_view value) {
    return !value.starts_with('N');
}

constexpr bool setAndNotCapitalN(std::string_view value) {
    return !value.empty() && !value.starts_with('N');
}

constexpr bool setAndNotN(std::string_view value) {
    return setAndNotCapitalN(value) && !value.starts_with('n');
}

} // namespace quelmar::runtime
