/*
 * Keeps a parsed copy of an INI file together with the `FileInfo` it was read under, and parses
 * again when the two no longer agree. Both `read` and `edit` go through `refresh`; `edit` drops
 * the remembered version first, so that a change always starts from the bytes on the disk.
 */
#include "platform/ini_file.h"

#include "platform/path.h"

#include <tuple>

namespace quelmar::platform {
namespace {

// The identity catches a file that another has replaced, even with equal size and date.
bool isSameVersion(const FileInfo& a, const FileInfo& b) {
    return a.identity == b.identity && a.size == b.size && a.modified == b.modified;
}

} // namespace

IniFile::IniFile(const FileSystem& files, std::string_view path)
    : files_(files), isInSettingsDirectory_(!path.empty() && !hasFolder(path)),
      path_(isInSettingsDirectory_ ? joinPath(files.settingsDirectory(), path) : std::string(path)) {}

const IniDocument& IniFile::read() const {
    std::ignore = refresh();
    return document_;
}

Result<> IniFile::edit(const std::function<void(IniDocument&)>& change) {
    // A file that is there but can't be read must not be replaced by one that holds only the change.
    parsedVersion_.reset();
    // A missing file is no failure here: the change then starts from an empty document, and the
    // write creates the file.
    if (const auto refreshed = refresh(); !refreshed && refreshed.error() != Error::NotFound)
        return refreshed;

    // The change works on a copy, so `document_` still has the old text to compare with.
    auto changed = document_;
    change(changed);
    const auto bytes = changed.toBytes();
    if (bytes == document_.toBytes())
        return {};

    parsedVersion_.reset();
    // A failure here is left for `writeFile` to report.
    if (isInSettingsDirectory_)
        std::ignore = files_.makeFolders(files_.settingsDirectory());
    return files_.writeFile(path_, bytes);
}

Result<> IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    return edit([&](IniDocument& document) { document.set(section, key, value); });
}

Result<> IniFile::refresh() const {
    // The version is taken before the bytes. If the file changes in between, the newer text is
    // held under the older version, and the next call reads it again.
    const auto version = files_.info(path_);
    if (version && parsedVersion_ && isSameVersion(*version, *parsedVersion_))
        return {};

    const auto bytes = files_.readFile(path_);
    document_ = bytes ? IniDocument(*bytes) : IniDocument();
    parsedVersion_ = version && bytes ? std::optional(*version) : std::nullopt;
    return bytes ? Result<>() : bytes.error();
}

} // namespace quelmar::platform
