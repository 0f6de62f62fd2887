#include "mail/settings/passwords.h"

#include "mail/mime/base64.h"
#include "mail/settings/settings.h"
#include "text/latin1.h"
#include "text/strings.h"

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

std::string readOldForm(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto key = oldFormKey(service);
    return slot ? storage.configurations().read().value(*slot, key).value_or("") : storage.read(key);
}

SettingsResult eraseOldForm(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto erase = [&](platform::IniDocument& document) {
        document.removeKey(slot.value_or(clientSection), oldFormKey(service));
    };
    return asSettingsResult(slot ? storage.configurations().edit(erase) : storage.file.edit(erase));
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
    // The old form says nothing of its account but is kept beside the settings that it was typed with.
    return savedPasswordUse(storage, slot, service) == use ? decodeBase64(readOldForm(storage, slot, service)) : "";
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

SettingsResult copyStoredPasswords(const SettingsStorage& storage, PasswordSlot from, PasswordSlot to) {
    return firstFailure({copyStoredPassword(storage, from, to, MailService::Smtp),
                         copyStoredPassword(storage, from, to, MailService::Pop3)});
}

} // namespace quelmar::mail
