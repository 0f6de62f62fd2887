#include "mail/settings/providers.h"

#include "mail/settings/letter_folders.h"
#include "platform/path.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>

namespace quelmar::mail {
namespace {

using platform::IniDocument;

constexpr std::string_view commonSection = "modelo";

std::string templatePath(const SettingsStorage& storage) {
    const auto named = storage.read("ARQPROVEDOR");
    return platform::pathFrom(storage.files.programDirectory(), named.empty() ? "provedor.ini" : named);
}

IniDocument readTemplates(const SettingsStorage& storage) {
    return platform::IniFile(storage.files, templatePath(storage)).read();
}

std::string withDirectory(std::string value, std::string_view directory) {
    const std::size_t start = value.starts_with('"') ? 1 : 0;
    return value.compare(start, 2, "@\\") == 0 ? value.replace(start, 2, directory) : value;
}

std::string withAccount(std::string_view value, const NewAccount& account) {
    const auto address = text::trim(account.address);
    const auto rest = value.substr(value.find('>') + 1);
    if (value.starts_with("<nome>"))
        return text::concat(account.userName, rest);
    if (value.starts_with("<conta>"))
        return text::concat(address.substr(0, address.find('@')), rest);
    if (value.starts_with("<email>"))
        return text::concat(address, text::contains(address, '@') ? "" : rest);
    return std::string(value);
}

void writeTemplate(IniDocument& current, const IniDocument& templates, std::string_view directory,
                   const NewAccount& account) {
    for (const auto& key : templates.keyNames(commonSection)) {
        const auto value = withDirectory(templates.value(commonSection, key).value_or(""), directory);
        current.set(clientSection, key, withAccount(value, account));
    }
    if (!text::equalsIgnoringCase(account.provider, commonSection))
        for (const auto& key : templates.keyNames(account.provider))
            current.set(clientSection, key, withAccount(templates.value(account.provider, key).value_or(""), account));
}

/// An account without them is not complete, and no template names them.
void giveDefaultFolders(IniDocument& current, const platform::FileSystem& files) {
    for (const auto key : letterFolderKeys)
        if (text::isBlank(current.value(clientSection, key).value_or("")))
            current.set(clientSection, key, defaultLetterFolder(files, key));
}

auto identityOfAccount(const SettingsStorage& storage) {
    return std::tuple(storage.read("SERVIDORPOP3"), storage.read("SERVIDORSMTP"), storage.read("CONTAUSUARIO"));
}

} // namespace

std::string getProviderDirectory(const SettingsStorage& storage) {
    return std::string(platform::folderOf(templatePath(storage)));
}

std::vector<std::string> listProviders(const SettingsStorage& storage) {
    return readTemplates(storage).sectionNames();
}

SettingsResult applyProviderTemplate(const SettingsStorage& storage, Settings& settings, const NewAccount& account) {
    const auto templates = readTemplates(storage);
    if (std::ranges::count(templates.sectionNames(), account.provider) == 0)
        return SettingsError::NotFound;

    const auto directory = getProviderDirectory(storage);
    const auto accountBefore = identityOfAccount(storage);
    const auto written = storage.file.edit([&](IniDocument& current) {
        writeTemplate(current, templates, directory, account);
        giveDefaultFolders(current, storage.files);
    });
    if (!written)
        return SettingsError::WriteFailed;
    makeOwnFolders(storage.files, storage.file);
    if (identityOfAccount(storage) == accountBefore)
        return loadSettings(storage, settings);

    const auto outcome =
        firstFailure({handOverOldFormPasswords(storage, settings.configurationName), loadSettings(storage, settings),
                      removeStoredPasswords(storage, currentSettingsSlot)});
    settings.smtpPassword.clear();
    settings.pop3Password.clear();
    return outcome;
}

} // namespace quelmar::mail
