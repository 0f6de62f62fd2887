#include "mail/settings/passwords.h"

#include "mail/mime/base64.h"
#include "mail/settings/settings.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <functional>
#include <tuple>
#include <vector>

namespace quelmar::mail {
namespace {

std::string secretName(PasswordSlot slot, MailService service) {
    const std::string protocol = service == MailService::Smtp ? "SMTP" : "POP3";
    return slot ? text::concat(protocol, " [", text::upperCaseAnsi(text::trim(*slot)), "]") : protocol;
}

platform::SecretLabels labelsOf(const PasswordUse& use) {
    return {{"server", use.server}, {"port", std::to_string(use.port)}, {"user", use.account}};
}

std::string_view oldFormKey(MailService service) {
    return service == MailService::Smtp ? "SCCVSMTP" : "SCCVPOP3";
}

/// Beside a password of the old form, the keys that record the use that it is believed for.
struct OldFormUseKeys {
    std::string server, port, account;
};

OldFormUseKeys oldFormUseKeys(MailService service) {
    const auto key = oldFormKey(service);
    return {text::concat(key, "SERVIDOR"), text::concat(key, "PORTA"), text::concat(key, "CONTA")};
}

std::string_view sectionOf(PasswordSlot slot) {
    return slot.value_or(clientSection);
}

/// The settings file that holds the slot's section, as it is now.
platform::IniDocument fileOf(const SettingsStorage& storage, PasswordSlot slot) {
    return slot ? storage.configurations().read() : storage.file.copyInForce();
}

SettingsResult editFileOf(const SettingsStorage& storage, PasswordSlot slot,
                          const std::function<void(platform::IniDocument&)>& change) {
    return asSettingsResult(slot ? storage.configurations().edit(change) : storage.file.edit(change));
}

std::string readOldForm(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto key = oldFormKey(service);
    return slot ? storage.configurations().read().value(*slot, key).value_or("") : storage.read(key);
}

SettingsResult eraseOldForm(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto keys = oldFormUseKeys(service);
    return editFileOf(storage, slot, [&](platform::IniDocument& document) {
        for (const auto& key : {std::string(oldFormKey(service)), keys.server, keys.port, keys.account})
            document.removeKey(sectionOf(slot), key);
    });
}

std::optional<PasswordUse> recordedOldFormUse(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto document = fileOf(storage, slot);
    const auto keys = oldFormUseKeys(service);
    const auto valueOf = [&](std::string_view key) { return document.value(sectionOf(slot), key); };
    const auto server = valueOf(keys.server);
    if (!server)
        return {};
    return PasswordUse{*server, text::parseInteger(valueOf(keys.port).value_or("")).value_or(0),
                       valueOf(keys.account).value_or("")};
}

/// The old form says nothing of its account, and the settings beside it may later be changed by hand, or copied with
/// it to another section. So the use of the settings beside it when it is first read, which are those that it was
/// typed with, is recorded beside it, and it is believed for that use only. Nothing, when that can't be recorded.
std::optional<PasswordUse> oldFormUse(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    if (auto recorded = recordedOldFormUse(storage, slot, service))
        return recorded;
    const auto use = savedPasswordUse(storage, slot, service);
    const auto keys = oldFormUseKeys(service);
    const auto recorded = editFileOf(storage, slot, [&](platform::IniDocument& document) {
        document.set(sectionOf(slot), keys.server, use.server);
        document.set(sectionOf(slot), keys.port, std::to_string(use.port));
        document.set(sectionOf(slot), keys.account, use.account);
    });
    return recorded ? std::optional(use) : std::nullopt;
}

/// Puts the slot's password of the old form, with the use recorded for it, beside the settings of `to`.
SettingsResult copyOldForm(const SettingsStorage& storage, PasswordSlot from, PasswordSlot to, MailService service) {
    const auto source = fileOf(storage, from);
    const auto keys = oldFormUseKeys(service);
    return editFileOf(storage, to, [&](platform::IniDocument& document) {
        for (const auto& key : {std::string(oldFormKey(service)), keys.server, keys.port, keys.account})
            document.set(sectionOf(to), key, source.value(sectionOf(from), key).value_or(""));
    });
}

/// See `handOverOldFormPasswords`.
SettingsResult handOverOldFormPassword(const SettingsStorage& storage, std::string_view to, MailService service) {
    const auto oldForm = readOldForm(storage, currentSettingsSlot, service);
    const auto use = oldForm.empty() ? std::nullopt : oldFormUse(storage, currentSettingsSlot, service);
    if (!use || savedPasswordUse(storage, to, service) != *use ||
        !loadStoredPassword(storage, to, service, *use).empty())
        return {};
    if (const auto stored = storePassword(storage, to, service, decodeBase64(oldForm), *use);
        !stored.failedWith(SettingsError::KeyringRefused))
        return stored;
    return copyOldForm(storage, currentSettingsSlot, to, service);
}

SettingsResult copyStoredPassword(const SettingsStorage& storage, PasswordSlot from, PasswordSlot to,
                                  MailService service) {
    const auto use = savedPasswordUse(storage, to, service);
    const auto password = loadStoredPassword(storage, from, service, use);
    if (!password.empty() && password == loadStoredPassword(storage, to, service, use))
        return {};
    const auto stored = storePassword(storage, to, service, password, use);
    return stored ? stored : firstFailure({removeStoredPassword(storage, to, service), stored});
}

} // namespace

PasswordUse savedPasswordUse(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto section = slot ? storage.configurations().read() : platform::IniDocument();
    const auto valueOf = [&](std::string_view key) {
        return slot ? section.value(*slot, key).value_or("") : storage.read(key);
    };
    const auto portOf = [&](std::string_view key) { return text::parseInteger(valueOf(key)).value_or(0); };
    Settings saved;
    saved.pop3Server = valueOf("SERVIDORPOP3");
    saved.pop3Port = portOf("PORTAPOP3");
    saved.smtpServer = valueOf("SERVIDORSMTP");
    saved.smtpPort = portOf("PORTASMTP");
    saved.accountName = valueOf("CONTAUSUARIO");
    saved.useSsl = runtime::yesIfS(valueOf("USASSL"));
    saved.useStartTls = runtime::yesIfS(valueOf("SMTPCOMTLS"));
    return passwordUse(saved, service);
}

std::string loadStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service,
                               const PasswordUse& use) {
    if (const auto secret = storage.secrets.find(secretName(slot, service), labelsOf(use)))
        return *secret;
    const auto oldForm = readOldForm(storage, slot, service);
    return !oldForm.empty() && oldFormUse(storage, slot, service) == use ? decodeBase64(oldForm) : "";
}

SettingsResult storePassword(const SettingsStorage& storage, PasswordSlot slot, MailService service,
                             std::string_view password, const PasswordUse& use) {
    // Settings without a name can't be recovered, so a password kept under that name could never be used or removed.
    if (password.empty() || (slot && slot->empty()))
        return removeStoredPassword(storage, slot, service);
    if (!storage.secrets.store(secretName(slot, service), labelsOf(use), password))
        return SettingsError::KeyringRefused;
    return eraseOldForm(storage, slot, service);
}

SettingsResult removeStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto erased = eraseOldForm(storage, slot, service);
    const auto removed = storage.secrets.remove(secretName(slot, service));
    return erased && !removed ? SettingsError::KeyringRefused : erased;
}

SettingsResult removeStoredPasswords(const SettingsStorage& storage, PasswordSlot slot) {
    return firstFailure({removeStoredPassword(storage, slot, MailService::Smtp),
                         removeStoredPassword(storage, slot, MailService::Pop3)});
}

void recordOldFormUses(const SettingsStorage& storage) {
    const auto sections = storage.configurations().read().sectionNames();
    std::vector<PasswordSlot> slots{currentSettingsSlot};
    slots.insert(slots.end(), sections.begin(), sections.end());
    for (const auto slot : slots)
        for (const auto service : {MailService::Smtp, MailService::Pop3})
            if (!readOldForm(storage, slot, service).empty())
                std::ignore = oldFormUse(storage, slot, service); // else it is recorded, or not believed, when read
}

SettingsResult handOverOldFormPasswords(const SettingsStorage& storage, std::string_view to) {
    if (text::trim(to).empty())
        return {};
    return firstFailure({handOverOldFormPassword(storage, to, MailService::Smtp),
                         handOverOldFormPassword(storage, to, MailService::Pop3)});
}

SettingsResult copyStoredPasswords(const SettingsStorage& storage, PasswordSlot from, PasswordSlot to) {
    return firstFailure({copyStoredPassword(storage, from, to, MailService::Smtp),
                         copyStoredPassword(storage, from, to, MailService::Pop3)});
}

} // namespace quelmar::mail
