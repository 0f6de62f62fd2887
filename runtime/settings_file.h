#pragma once

#include "platform/file_system.h"
#include "platform/ini_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::runtime {

/// ORBELO.INI, which all the programs of the family share. Its system copy lies in the settings directory; while there
/// is none, a local copy in the start directory is read. Only the system copy is written.
class SettingsFile {
public:
    static constexpr std::string_view fileName = "ORBELO.INI";

    /// The longest value that a read gives.
    static constexpr std::size_t maxValueLength = 254;

    explicit SettingsFile(const platform::FileSystem& files);

    /// The value, or empty. An empty section is [ORBELO]. A leading "@", and every "@" before a backslash, becomes the
    /// family's directory.
    std::string readOrbeloIni(std::string_view section, std::string_view key) const;

    /// What `readOrbeloIni` makes of a value that it finds: "@" expanded, as above.
    std::string expandValue(std::string_view value) const;

    /// The value in the system copy, not expanded; `fallback` when the key is absent, but not when it is empty.
    std::string readDirect(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

    /// What `readOrbeloIni` reads, with nothing cut or expanded. The reference is good until the next call.
    const platform::IniDocument& copyInForce() const;

    /// For settings that could not be written: `readOrbeloIni` reads them in place of the files, until a write
    /// succeeds.
    void useForThisRun(const platform::IniDocument& settings) { unwritten_ = settings; }

    /// Several changes in one write.
    Result<> edit(const std::function<void(platform::IniDocument&)>& change);

    Result<> write(std::string_view section, std::string_view key, std::string_view value);

    bool hasSystemCopy() const { return systemCopy_.exists(); }

private:
    std::string startDirectory_;
    platform::IniFile systemCopy_;
    platform::IniFile localCopy_;
    std::optional<platform::IniDocument> unwritten_;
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
