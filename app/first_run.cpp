/*
 * Merges default settings, section by section, into a copy of the settings in force and writes the
 * result back in one edit. The defaults are built only when the voice's section is missing; the
 * write happens then, and also when there is no system copy yet. The letter folders come last,
 * because they are made from whatever settings are in force by then.
 */
#include "app/first_run.h"

#include "mail/settings/letter_folders.h"
#include "mail/settings/storage.h"
#include "platform/ini_file.h"
#include "platform/path.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>

namespace quelmar::app {
namespace {

using mail::clientSection;
using platform::IniDocument;
using platform::ProgramKind;

/// Speech can't start without it.
constexpr std::string_view voiceSection = "SINTETIZADOR";

/// It finds a program by itself, also one that is installed later.
constexpr std::string_view anyOpener = "xdg-open";

bool hasSection(const IniDocument& document, std::string_view section) {
    return std::ranges::any_of(document.sectionNames(),
                               [&](const std::string& name) { return text::equalsIgnoringCase(name, section); });
}

IniDocument defaultSettings(const platform::FileSystem& files, const ProgramFinder& findProgram) {
    const auto path = platform::joinPath(files.programDirectory(), runtime::SettingsFile::fileName);
    auto defaults = platform::IniFile(files, path).read();
    // The desktop's opener stands in for an editor that isn't found, and the browser falls back on
    // this value in turn: with neither found, all three keys hold "xdg-open".
    const auto editor = findProgram(ProgramKind::TextEditor).value_or(std::string(anyOpener));
    defaults.set(clientSection, "EDITOR", editor);
    defaults.set(clientSection, "LEITOR", editor);
    defaults.set(clientSection, "LEITORHTML", findProgram(ProgramKind::Browser).value_or(editor));
    defaults.set(clientSection, "TOCADOR", findProgram(ProgramKind::Player).value_or(std::string(anyOpener)));
    return defaults;
}

IniDocument withMissingSections(IniDocument document, const IniDocument& defaults) {
    if (text::isBlank(document.toBytes()))
        return defaults; // With their comments.
    // A section is taken or left whole. One that is there but lacks a key stays as it is, so a
    // user's own section is never mixed with defaults.
    for (const auto& section : defaults.sectionNames())
        if (!hasSection(document, section))
            for (const auto& key : defaults.keyNames(section))
                document.set(section, key, defaults.value(section, key).value_or(""));
    return document;
}

} // namespace

Result<> prepareFirstRun(const platform::FileSystem& files, runtime::SettingsFile& settings,
                         const ProgramFinder& findProgram) {
    auto wanted = settings.copyInForce();
    const bool needsDefaults = !hasSection(wanted, voiceSection);
    Result<> written;
    if (needsDefaults || !settings.hasSystemCopy()) {
        if (needsDefaults)
            wanted = withMissingSections(wanted, defaultSettings(files, findProgram));
        // The edit replaces the whole document. If it fails, the same document is held in memory,
        // so the folders below are made from the same settings either way.
        written = settings.edit([&](IniDocument& document) { document = wanted; });
        if (!written)
            settings.useForThisRun(wanted);
    }
    mail::makeOwnFolders(files, settings); // Settings may come from another machine, or the data folder be new.
    return written;
}

} // namespace quelmar::app
