/*
 * Keeps named configurations as sections of one INI file and moves them to and from the client
 * section of the settings file, which holds the one in force. Saving copies the client section out
 * under a name; switching copies a section back, expands its paths and reloads the settings in
 * memory from the result. Passwords travel separately, in slots that bear the configuration's name
 * or stand for the current settings, so each operation writes the files first and handles the
 * passwords last.
 */
#include "mail/settings/configurations.h"

#include "platform/path.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>

namespace quelmar::mail {
namespace {

using platform::IniDocument;

// Copied both when saving and when switching, so a key missing here is carried in neither
// direction. ARQSPAMS is not among them; `makeCurrent` sets it by itself.
constexpr std::string_view configurationKeys[] = {
    "SERVIDORSMTP", "SMTPCOMSENHA",  "SMTPCOMTLS",   "PORTASMTP",    "SERVIDORPOP3",  "USASSL",
    "PORTAPOP3",    "ENDERRESPOSTA", "ENDERUSUARIO", "CONTAUSUARIO", "NOMEUSUARIO",   "DIRRECEBE",
    "DIRENVIA",     "LIMITEAUTOREC", "ASSINATURA",   "APELIDOS",     "COPIAENVIADAS", "ARMAZENASENHA",
};

// Used when the recovered LIMITEAUTOREC is missing or is no number.
constexpr int recoveredSizeLimit = 1'000'000;

/// Configuration names match without regard to case.
std::optional<std::string> findIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
    // Gives back the spelling in the list, not the one asked for, since callers go on to use it as
    // a section name. Of several matches the first wins.
    const auto found =
        std::ranges::find_if(names, [&](const auto& each) { return text::equalsIgnoringCase(each, name); });
    return found == names.end() ? std::nullopt : std::optional(*found);
}

void copyConfigurationKeys(const IniDocument& from, std::string_view fromSection, IniDocument& to,
                           std::string_view toSection) {
    // A key that the source lacks is written as empty, so that no value of the previous
    // configuration stays behind in the target.
    for (const auto key : configurationKeys)
        to.set(toSection, key, from.value(fromSection, key).value_or(""));
}

/// A relative path with an "@" starts at the program directory, which takes the place of its first folder.
std::string recoveredSignatureFile(std::string path, std::string_view programDirectory) {
    if (!text::contains(path, '@') || platform::isAbsolutePath(path))
        return path;
    // With the program directory `C:\Q\`, the path `@\ass.txt` loses everything up to its first
    // backslash and becomes `C:\Q\ass.txt`. Without a backslash the directory is put in front.
    const auto backslash = path.find('\\');
    return path.replace(0, backslash == std::string::npos ? 0 : backslash + 1, programDirectory);
}

// An empty path falls back to the one in force, which goes through the same expansion. Only the
// two characters `@\` are replaced, wherever they first occur: with `C:\Q\` as program directory,
// `@\apelidos.ini` becomes `C:\Q\apelidos.ini`.
std::string recoveredListFile(std::string path, std::string_view pathInForce, std::string_view programDirectory) {
    if (path.empty())
        path = pathInForce.empty() ? R"(@\apelidos.ini)" : pathInForce;
    const auto placeholder = path.find("@\\");
    return placeholder == std::string::npos ? path : path.replace(placeholder, 2, programDirectory);
}

Result<> makeCurrent(const SettingsStorage& storage, const IniDocument& saved, std::string_view name) {
    // The separator must be there, because the recovered paths are joined to it by plain
    // replacement.
    const auto programDirectory = platform::withTrailingSeparator(storage.files.programDirectory());
    const auto valueOf = [&](std::string_view key) { return saved.value(name, key).value_or(""); };
    // Both paths are worked out before the edit, while `storage.read` still gives the values of
    // the configuration being left; the edit overwrites them.
    const auto spamFile = recoveredListFile(valueOf("ARQSPAMS"), storage.read("ARQSPAMS"), programDirectory);
    const auto addressBook = recoveredListFile(valueOf("APELIDOS"), storage.read("APELIDOS"), programDirectory);
    return storage.file.edit([&](IniDocument& current) {
        current.set(clientSection, "CONFIGURACAO", name);
        copyConfigurationKeys(saved, name, current, clientSection);
        // These three must follow the copy, which writes ASSINATURA and APELIDOS unexpanded.
        current.set(clientSection, "ASSINATURA", recoveredSignatureFile(valueOf("ASSINATURA"), programDirectory));
        current.set(clientSection, "ARQSPAMS", spamFile);
        current.set(clientSection, "APELIDOS", addressBook);
    });
}

/// Unlike `loadSettings`, this takes the switches in either case, accepts any size limit and writes nothing back.
void loadRecoveredSettings(const SettingsStorage& storage, Settings& settings) {
    const auto number = [&](std::string_view key) { return text::parseInteger(storage.read(key)); };
    loadFormTexts(storage, settings);
    settings.useSmtpAuth = runtime::yesIfS(storage.read("SMTPCOMSENHA"));
    settings.useStartTls = runtime::yesIfS(storage.read("SMTPCOMTLS"));
    settings.useSsl = runtime::yesIfS(storage.read("USASSL"));
    settings.storePasswords = runtime::yesIfS(storage.read("ARMAZENASENHA"));
    settings.keepSentCopies = runtime::yesUnlessN(text::upperCaseAscii(storage.read("COPIAENVIADAS")));
    // A port that is missing or no number gets a default, asked of `settings` once its switches
    // are filled in.
    settings.smtpPort = number("PORTASMTP").value_or(settings.defaultSmtpPort());
    settings.pop3Port = number("PORTAPOP3").value_or(settings.defaultPop3Port());
    settings.receiveSizeLimit = number("LIMITEAUTOREC").value_or(recoveredSizeLimit);
}

} // namespace

std::vector<std::string> listConfigurations(const SettingsStorage& storage) {
    std::ignore = repairIniFile(storage.files, configurationsFileName); // A read-only file still has its names.
    std::vector<std::string> names;
    // Sections named "Casa" and "CASA" are listed once, as the first of them, which is also the
    // one that `findConfiguration` would pick.
    for (auto& section : storage.configurations().read().sectionNames())
        if (!section.empty() && !findIgnoringCase(names, section))
            names.push_back(std::move(section));
    return names;
}

std::optional<std::string> findConfiguration(const SettingsStorage& storage, std::string_view name) {
    const auto trimmed = text::trim(name);
    return trimmed.empty() ? std::nullopt : findIgnoringCase(storage.configurations().read().sectionNames(), trimmed);
}

// Trims every line and gives a section without a name the name X, so `  []  ` becomes `[X]`. One
// CRLF anywhere makes all line ends CRLF. The file is written only when its bytes would change,
// and one that can't be read is an error.
Result<> repairIniFile(const platform::FileSystem& files, std::string_view fileName) {
    const auto path = platform::joinPath(files.settingsDirectory(), fileName);
    const auto bytes = files.readFile(path);
    if (!bytes)
        return bytes.error();

    const std::string_view lineEnd = text::contains(*bytes, "\r\n") ? "\r\n" : "\n";
    std::string repaired;
    for (const auto line : text::splitLines(*bytes))
        repaired.append(text::trim(line) == "[]" ? "[X]" : text::trim(line)).append(lineEnd);
    return repaired == *bytes ? Result<>() : files.writeFile(path, repaired);
}

SettingsResult saveConfiguration(const SettingsStorage& storage, Settings& settings, std::string_view typedName) {
    // A name that already exists is overwritten under its saved spelling instead of getting a
    // second section. A new one is used just as passed in.
    const auto name = findConfiguration(storage, typedName).value_or(std::string(typedName));
    // The values come from the settings file, not from `settings`, which only receives the name.
    const auto copied = storage.configurations().edit(
        [&](IniDocument& saved) { copyConfigurationKeys(storage.file.copyInForce(), clientSection, saved, name); });
    if (!copied || !storage.file.write(clientSection, "CONFIGURACAO", name))
        return SettingsError::WriteFailed;
    // Reached only when both files were written; after a failed write the name in memory is still
    // the old one.
    settings.configurationName = name;
    return copyStoredPasswords(storage, currentSettingsSlot, name);
}

SettingsResult switchToConfiguration(const SettingsStorage& storage, Settings& settings, std::string_view typedName) {
    const auto saved = storage.configurations().read();
    const auto found = findConfiguration(storage, typedName);
    // A section without an SMTP server is treated as no configuration, and nothing has been
    // changed by then.
    if (!found || saved.value(*found, "SERVIDORSMTP").value_or("").empty())
        return SettingsError::NotFound;
    const auto& name = *found;
    if (!makeCurrent(storage, saved, name))
        return SettingsError::WriteFailed;

    // The passwords of the configuration being left must be kept now, under its old name, before
    // the next lines replace both. A failure here doesn't stop the switch, since the settings file
    // already holds the new configuration; it is held back and returned at the end.
    const auto kept = firstFailure({keepPasswords(storage, settings, settings.configurationName),
                                    handOverOldFormPasswords(storage, settings.configurationName)});
    settings.configurationName = name;
    loadRecoveredSettings(storage, settings);
    loadStoredPasswords(storage, settings, name);
    return firstFailure({copyStoredPasswords(storage, name, currentSettingsSlot), kept});
}

SettingsResult deleteConfiguration(const SettingsStorage& storage, std::string_view typedName) {
    const auto found = findConfiguration(storage, typedName);
    if (!found)
        return SettingsError::NotFound;
    // `found` owns its copy of the name, so it can still address the stored passwords after the
    // section is gone. They are removed only once the file was written, so a failed write leaves
    // the configuration with its passwords.
    const auto& name = *found;
    if (!storage.configurations().edit([&](IniDocument& saved) { saved.removeSection(name); }))
        return SettingsError::WriteFailed;
    return removeStoredPasswords(storage, name);
}

} // namespace quelmar::mail
