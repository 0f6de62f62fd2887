/*
 * Reads choose their document afresh each time through `copyInForce`: `unwritten_` if it is set,
 * else the system copy if there is one, else the copy in the start directory. `readDirect` is the
 * exception, as it reads the system copy and leaves '@' unexpanded. Changes go through `edit` to
 * the system copy alone.
 */
#include "runtime/settings_file.h"

#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::runtime {
namespace {

constexpr std::string_view familySection = "ORBELO";

std::string valueIn(const platform::IniDocument& document, std::string_view section, std::string_view key,
                    std::string_view fallback = {}) {
    return document.value(section, key).value_or(std::string(fallback)).substr(0, SettingsFile::maxValueLength);
}

// With `c:\fam` as the directory, `@\a @\b` gives `c:\fam\a c:\fam\b`. The leading '@' is cut off
// first and replaced at the end; further on, only '@' before a backslash is replaced.
std::string expand(std::string_view value, std::string_view familyDirectory) {
    const bool startsThere = value.starts_with('@');
    const auto rest = text::replaceAll(value.substr(startsThere ? 1 : 0), "@\\", text::concat(familyDirectory, "\\"));
    return startsThere ? text::concat(familyDirectory, rest) : rest;
}

} // namespace

SettingsFile::SettingsFile(const platform::FileSystem& files)
    : startDirectory_(files.startDirectory()), systemCopy_(files, fileName),
      localCopy_(files, platform::joinPath(startDirectory_, fileName)) {}

std::string SettingsFile::readOrbeloIni(std::string_view section, std::string_view key) const {
    return expandValue(valueIn(copyInForce(), section.empty() ? familySection : section, key));
}

std::string SettingsFile::expandValue(std::string_view value) const {
    if (!text::contains(value, '@'))
        return std::string(value);
    // Read without expansion, because expanding this value would call for itself. One that is
    // empty or begins with '@' gives way to the start directory.
    const auto familyDirectory = valueIn(copyInForce(), familySection, "PGMORBELO");
    return expand(value,
                  familyDirectory.empty() || familyDirectory.starts_with('@') ? startDirectory_ : familyDirectory);
}

std::string SettingsFile::readDirect(std::string_view section, std::string_view key, std::string_view fallback) const {
    return valueIn(systemCopy_.read(), section, key, fallback);
}

const platform::IniDocument& SettingsFile::copyInForce() const {
    return unwritten_ ? *unwritten_ : (hasSystemCopy() ? systemCopy_ : localCopy_).read();
}

Result<> SettingsFile::edit(const std::function<void(platform::IniDocument&)>& change) {
    const auto written = systemCopy_.edit([&](platform::IniDocument& document) {
        // Earlier unwritten changes go in first, so that `change` builds on them.
        if (unwritten_)
            document = *unwritten_;
        change(document);
    });
    // After a failure `unwritten_` stays, and reads go on using it.
    if (written)
        unwritten_.reset();
    return written;
}

Result<> SettingsFile::write(std::string_view section, std::string_view key, std::string_view value) {
    return edit([&](platform::IniDocument& document) { document.set(section, key, value); });
}

} // namespace quelmar::runtime
