#include "mail/settings/settings.h"

#include "mail/settings/configurations.h"
#include "mail/store/letter_files.h"
#include "platform/path.h"
#include "text/strings.h"

#include <utility>
#include <vector>

namespace quelmar::mail {
namespace {

using runtime::yesIfCapitalS;
using runtime::yesIfS;
using runtime::yesNoText;
using runtime::yesUnlessN;

constexpr std::string_view defaultAddressBook = R"(c:\zelvin\apelidos.ini)";
constexpr std::string_view noAttachmentDirectory = "DIRETORIO";
constexpr int smallestSizeLimit = 1000;
constexpr int defaultSizeLimit = 10'000'000;

template <typename Value>
struct Field {
    std::string_view key;
    Value Settings::*member;
};

constexpr Field<std::string> formTexts[] = {
    {"SERVIDORSMTP", &Settings::smtpServer},    {"SERVIDORPOP3", &Settings::pop3Server},
    {"NOMEUSUARIO", &Settings::senderName},     {"ENDERRESPOSTA", &Settings::replyToAddress},
    {"ENDERUSUARIO", &Settings::senderAddress}, {"CONTAUSUARIO", &Settings::accountName},
    {"DIRRECEBE", &Settings::receiveDirectory}, {"DIRENVIA", &Settings::sendDirectory},
    {"ASSINATURA", &Settings::signatureFile},   {"ARQSPAMS", &Settings::spamFile},
    {"APELIDOS", &Settings::addressBookFile},
};

constexpr Field<bool> formSwitches[] = {
    {"COPIAENVIADAS", &Settings::keepSentCopies}, {"USASSL", &Settings::useSsl},
    {"ARMAZENASENHA", &Settings::storePasswords}, {"SMTPCOMSENHA", &Settings::useSmtpAuth},
    {"SMTPCOMTLS", &Settings::useStartTls},
};

struct Switch {
    std::string_view key;
    bool Settings::*member;
    bool (*isOn)(std::string_view value);
    std::string_view writtenWhenEmpty;
};

constexpr bool emptyOrYesIfS(std::string_view value) {
    return value.empty() || yesIfS(value);
}

constexpr Switch switches[] = {
    {"ANTIGONOMEARQ", &Settings::oldStyleFileNames, yesIfS, "NAO"},
    {"ORDENARDATAENVIO", &Settings::sortBySendDate, yesIfS, "NAO"},
    {"USASSL", &Settings::useSsl, yesIfS, "NAO"},
    {"AUTOENVIADUPLICADASLIXEIRA", &Settings::autoDuplicatesToRecycleBin, yesIfS, "NAO"},
    {"COPIAENVIADAS", &Settings::keepSentCopies, yesUnlessN},
    {"PERGUNTAAOSAIR", &Settings::askBeforeExit, emptyOrYesIfS, "SIM"},
    {"ARMAZENASENHA", &Settings::storePasswords, yesIfCapitalS},
    {"BIPANOSPEAKER", &Settings::beepOnSpeaker, yesUnlessN},
    {"ADICIONAORIGINAL", &Settings::addOriginalText, yesUnlessN, "NAO"}, // On for this run, off for the later ones.
    {"SMTPCOMSENHA", &Settings::useSmtpAuth, yesIfCapitalS},
    {"SMTPCOMTLS", &Settings::useStartTls, yesIfCapitalS},
};

/// Keys of the client's section with their new values.
using Changes = std::vector<std::pair<std::string_view, std::string>>;

/// Writes the changes and both ports.
SettingsResult writeBack(const SettingsStorage& storage, const Settings& settings, const Changes& changes) {
    return asSettingsResult(storage.file.edit([&](platform::IniDocument& document) {
        for (const auto& [key, value] : changes)
            document.set(clientSection, key, value);
        document.set(clientSection, "PORTASMTP", std::to_string(settings.smtpPort));
        document.set(clientSection, "PORTAPOP3", std::to_string(settings.pop3Port));
    }));
}

std::string attachmentDirectoryFrom(std::string value) {
    if (value == noAttachmentDirectory)
        return {};
    if (!value.empty() && platform::isPathSeparator(value.back()))
        value.pop_back();
    return value;
}

int sizeLimitFrom(std::string_view value, int limitInForce) {
    const int limit = value.empty() ? limitInForce : text::parseInteger(value).value_or(0);
    return limit >= smallestSizeLimit ? limit : defaultSizeLimit;
}

template <typename AnySettings>
auto& passwordOf(AnySettings& settings, MailService service) {
    return service == MailService::Smtp ? settings.smtpPassword : settings.pop3Password;
}

/// Stores the password in force in a slot whose settings name the same server, port and account; no other slot is
/// given it.
SettingsResult filePassword(const SettingsStorage& storage, const Settings& settings, PasswordSlot slot,
                            MailService service) {
    const auto use = passwordUse(settings, service);
    if (savedPasswordUse(storage, slot, service) != use)
        return {};
    return storePassword(storage, slot, service, passwordOf(settings, service), use);
}

/// Removes the slot's password unless it is kept for the settings of the slot as they are stored.
SettingsResult forgetUnlessItMatches(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const bool matches = !loadStoredPassword(storage, slot, service, savedPasswordUse(storage, slot, service)).empty();
    return matches ? SettingsResult() : removeStoredPassword(storage, slot, service);
}

/// A password stays for the account that it was typed for: one whose server or account the form changed is forgotten,
/// here and in the current settings' slot, and asked again at its next use. A configuration whose stored settings still
/// name the account that its password was kept for keeps it.
SettingsResult saveFormPassword(const SettingsStorage& storage, Settings& settings, const Settings& beforeForm,
                                MailService service) {
    auto& password = passwordOf(settings, service);
    if (passwordUse(settings, service) != passwordUse(beforeForm, service))
        password.clear();
    const auto& name = settings.configurationName;
    if (!settings.storePasswords)
        return firstFailure({removeStoredPassword(storage, currentSettingsSlot, service),
                             removeStoredPassword(storage, name, service)});
    if (password.empty())
        return firstFailure({removeStoredPassword(storage, currentSettingsSlot, service),
                             forgetUnlessItMatches(storage, name, service)});
    return firstFailure({filePassword(storage, settings, currentSettingsSlot, service),
                         filePassword(storage, settings, name, service)});
}

} // namespace

PasswordUse passwordUse(const Settings& settings, MailService service) {
    const auto portOf = [](int port, int defaultPort) { return port == 0 ? defaultPort : port; };
    if (service == MailService::Smtp)
        return {settings.smtpServer, portOf(settings.smtpPort, settings.defaultSmtpPort()), settings.accountName};
    return {settings.pop3Server, portOf(settings.pop3Port, settings.defaultPop3Port()), settings.accountName};
}

void loadStoredPasswords(const SettingsStorage& storage, Settings& settings, PasswordSlot slot) {
    for (const auto service : {MailService::Smtp, MailService::Pop3})
        passwordOf(settings, service) = loadStoredPassword(storage, slot, service, passwordUse(settings, service));
}

bool Settings::isComplete() const {
    return !smtpServer.empty() && !pop3Server.empty() && !senderAddress.empty() && !accountName.empty() &&
           !receiveDirectory.empty() && !sendDirectory.empty();
}

std::string Settings::fileNamePrefix() const {
    return buildFileNamePrefix(configurationName);
}

void loadFormTexts(const SettingsStorage& storage, Settings& settings) {
    for (const auto& field : formTexts)
        settings.*field.member = storage.read(field.key);
}

SettingsResult loadSettings(const SettingsStorage& storage, Settings& settings) {
    Changes defaults;
    settings.verifyLocalAddress = !storage.file.readOrbeloIni("", "WINDOWS").empty();
    const auto configuration = storage.read("CONFIGURACAO");
    settings.configurationName = findConfiguration(storage, configuration).value_or(configuration);
    loadFormTexts(storage, settings);
    if (settings.addressBookFile.empty()) {
        settings.addressBookFile = defaultAddressBook;
        defaults.emplace_back("APELIDOS", defaultAddressBook);
    }

    const auto attachmentDirectory = storage.read("DIRANEXO");
    settings.attachmentDirectory = attachmentDirectoryFrom(attachmentDirectory);
    if (attachmentDirectory.empty())
        defaults.emplace_back("DIRANEXO", noAttachmentDirectory);

    for (const auto& row : switches) {
        const auto value = storage.read(row.key);
        settings.*row.member = row.isOn(value);
        if (value.empty() && !row.writtenWhenEmpty.empty())
            defaults.emplace_back(row.key, row.writtenWhenEmpty);
    }

    settings.receiveSizeLimit = sizeLimitFrom(storage.read("LIMITEAUTOREC"), settings.receiveSizeLimit);
    settings.smtpPort = text::parseInteger(storage.read("PORTASMTP")).value_or(settings.defaultSmtpPort());
    settings.pop3Port = text::parseInteger(storage.read("PORTAPOP3")).value_or(settings.defaultPop3Port());
    recordOldFormUses(storage);
    loadStoredPasswords(storage, settings, currentSettingsSlot);
    return writeBack(storage, settings, defaults);
}

SettingsResult saveFormSettings(const SettingsStorage& storage, Settings& settings, const Settings& beforeForm) {
    if (settings.smtpPort == 0)
        settings.smtpPort = settings.defaultSmtpPort();
    if (settings.pop3Port == 0)
        settings.pop3Port = settings.defaultPop3Port();

    Changes changes;
    for (const auto& field : formTexts)
        if (const auto& value = settings.*field.member; value.empty() || value != storage.read(field.key))
            changes.emplace_back(field.key, value);
    changes.emplace_back("LIMITEAUTOREC", std::to_string(settings.receiveSizeLimit));
    for (const auto& field : formSwitches)
        changes.emplace_back(field.key, yesNoText(settings.*field.member));
    if (const auto written = writeBack(storage, settings, changes); !written)
        return written;

    // Only into a configuration that is stored: settings without a name would otherwise make a section without one.
    const auto configuration = findConfiguration(storage, settings.configurationName);
    return firstFailure({
        configuration ? asSettingsResult(storage.configurations().write(*configuration, "ARMAZENASENHA",
                                                                        yesNoText(settings.storePasswords)))
                      : SettingsResult(),
        saveFormPassword(storage, settings, beforeForm, MailService::Smtp),
        saveFormPassword(storage, settings, beforeForm, MailService::Pop3),
    });
}

SettingsResult keepPasswords(const SettingsStorage& storage, const Settings& settings, PasswordSlot slot) {
    const auto keep = [&](MailService service) {
        const bool isKept = settings.storePasswords && !text::isBlank(passwordOf(settings, service));
        return isKept ? filePassword(storage, settings, slot, service) : SettingsResult();
    };
    return firstFailure({keep(MailService::Smtp), keep(MailService::Pop3)});
}

SettingsResult keepPasswords(const SettingsStorage& storage, const Settings& settings) {
    return firstFailure({keepPasswords(storage, settings, currentSettingsSlot),
                         keepPasswords(storage, settings, settings.configurationName)});
}

SettingsResult forgetRefusedPassword(const SettingsStorage& storage, Settings& settings, MailService service) {
    auto& refused = passwordOf(settings, service);
    const auto use = passwordUse(settings, service);
    const auto forget = [&](PasswordSlot slot) {
        const bool isKept = !refused.empty() && loadStoredPassword(storage, slot, service, use) == refused;
        return isKept ? removeStoredPassword(storage, slot, service) : SettingsResult();
    };
    const auto forgotten = firstFailure({forget(currentSettingsSlot), forget(settings.configurationName)});
    refused.clear();
    return forgotten;
}

} // namespace quelmar::mail
