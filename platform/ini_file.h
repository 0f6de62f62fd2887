#pragma once

#include "platform/file_system.h"
#include "platform/ini_document.h"

#include <functional>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// An INI file on the disk, which other programs may change at any time.
class IniFile {
public:
    /// A bare name is a file of the settings directory.
    IniFile(const FileSystem& files, std::string_view path);

    bool exists() const { return files_.exists(path_); }

    /// What the file holds now; a missing or unreadable file holds nothing. It is parsed again only when it has
    /// changed. The reference is good until the next call.
    const IniDocument& read() const;

    /// Applies `change` and replaces the file in one step, if anything changed. A failure leaves the old file whole.
    Result<> edit(const std::function<void(IniDocument&)>& change);

    Result<> write(std::string_view section, std::string_view key, std::string_view value);

private:
    Result<> refresh() const;

    const FileSystem& files_;
    bool isInSettingsDirectory_;
    std::string path_;
    mutable IniDocument document_;
    mutable std::optional<FileInfo> parsedVersion_;
};

} // namespace quelmar::platform
