#include "mail/settings/passwords.h"

#include "mail/mime/base64.h"
#include "text/latin1.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

std::string secretName(PasswordSlot slot, MailService service) {
    const std::string protocol = service == MailService::Smtp ? "SMTP" : "POP3";
    return slot ? text::concat(protocol, " [", text::upperCaseAnsi(text::trim(*slot)), "]") : protocol;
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
    const auto password = loadStoredPassword(storage, from, service);
    if (!password.empty() && password == loadStoredPassword(storage, to, service))
        return {};
    const auto stored = storePassword(storage, to, service, password);
    return stored ? stored : firstFailure({removeStoredPassword(storage, to, service), stored});
}

} // namespace

std::string loadStoredPassword(const SettingsStorage& storage, PasswordSlot slot, MailService service) {
    const auto secret = storage.secrets.find(secretName(slot, service));
    return secret ? *secret : decodeBase64(readOldForm(storage, slot, service));
}

SettingsResult storePassword(const SettingsStorage& storage, PasswordSlot slot, MailService service,
                             std::string_view password) {
    // Settings without a name can't be recovered, so a password kept under that name could never be used or removed.
    if (password.empty() || (slot && slot->empty()))
        return removeStoredPassword(storage, slot, service);
    if (!storage.secrets.store(secretName(slot, service), password))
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
