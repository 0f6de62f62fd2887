#include "mail/settings/settings_form.h"

#include "mail/dialogue/speaking.h"
#include "runtime/widgets/form.h"

namespace quelmar::mail {
namespace {

void runSettingsForm(Runtime& runtime, Settings& settings) {
    runtime::Form form(runtime);
    const auto text = [&](Message label, std::string& value, int width) {
        form.addTextField(getMessageKey(label), getMessageText(label), value, width);
    };
    const auto number = [&](Message label, int& value) {
        form.addIntField(getMessageKey(label), getMessageText(label), value);
    };
    const auto yesNo = [&](Message label, bool& value) {
        form.addYesNoField(getMessageKey(label), getMessageText(label), value);
    };
    text(Message::QZ_POP3, settings.pop3Server, 60);
    number(Message::QZ_PPOP3, settings.pop3Port);
    yesNo(Message::QZ_SSL, settings.useSsl);
    text(Message::QZ_SMTP, settings.smtpServer, 60);
    number(Message::QZ_PSMTP, settings.smtpPort);
    yesNo(Message::QZ_SENHA, settings.useSmtpAuth);
    yesNo(Message::QZ_TLS, settings.useStartTls);
    text(Message::QZ_NOME, settings.senderName, 60);
    text(Message::QZ_RESP, settings.replyToAddress, 60);
    text(Message::QZ_ENDER, settings.senderAddress, 60);
    text(Message::QZ_CONTA, settings.accountName, 60);
    text(Message::QZ_DIRRC, settings.receiveDirectory, 50);
    text(Message::QZ_DIREN, settings.sendDirectory, 50);
    number(Message::QZ_LIMRC, settings.receiveSizeLimit);
    text(Message::QZ_ARQAS, settings.signatureFile, 50);
    text(Message::QZ_ARQAP, settings.addressBookFile, 50);
    text(Message::QZ_ARQSP, settings.spamFile, 50);
    yesNo(Message::QZ_GUARD, settings.keepSentCopies);
    yesNo(Message::QZ_GSENH, settings.storePasswords);
    form.runForm();
}

void checkFolder(Runtime& runtime, std::string_view folder, Message isMissing, Message wasNotMade) {
    if (runtime.files.isDirectoryAccessible(folder))
        return;
    showAndSpeakMessage(runtime, isMissing, 1);
    showAndSpeakMessage(runtime, Message::QZPOSCRI);
    const bool mayCreate = runtime.readKeyPair().upperCased() != 'N';
    runtime.console.writeLine();
    if (mayCreate && runtime.files.makeFolders(folder))
        return;
    if (mayCreate)
        showAndSpeakMessage(runtime, wasNotMade, 2);
    showAndSpeakMessage(runtime, Message::QZNESQCR, 1);
}

void checkFile(Runtime& runtime, std::string_view path, Message isMissing) {
    if (!path.empty() && !runtime.files.exists(path))
        showAndSpeakMessage(runtime, isMissing, 1);
}

void checkConfiguredPaths(Runtime& runtime, const Settings& settings) {
    checkFolder(runtime, settings.receiveDirectory, Message::QZERDREC, Message::QZDRNCRI);
    checkFolder(runtime, settings.sendDirectory, Message::QZERDENV, Message::QZDENCRI);
    checkFile(runtime, settings.signatureFile, Message::QZEDIASS);
    checkFile(runtime, settings.spamFile, Message::QZEDISPM);
}

} // namespace

void editSettingsForm(Client& client) {
    auto& console = client.console;
    console.clearScreen();
    console.setBackgroundColor(Colour::Blue);
    console.write("QUELMAR - Configuração"_l1);
    console.setBackgroundColor(Colour::Black);
    console.write("\n\n");

    const auto beforeForm = client.settings;
    runSettingsForm(client, client.settings);
    checkConfiguredPaths(client, client.settings);
    const auto saved = saveFormSettings(client.storage, client.settings, beforeForm);
    console.flushKeyboard();
    reportSettingsResult(client, saved);
    showAndSpeakMessage(client, Message::QZFIMCNF, 2);
}

bool reportSettingsResult(Runtime& runtime, const SettingsResult& result) {
    if (result)
        return true;
    switch (result.error()) {
    case SettingsError::NotFound: showAndSpeakMessage(runtime, Message::QZCNFNAO, 1); break;
    case SettingsError::WriteFailed: showAndSpeakMessage(runtime, Message::QZERRDSK, 1); break;
    case SettingsError::KeyringRefused: showAndSpeakMessage(runtime, Message::QZCHVNAO, 1); return true;
    }
    return false;
}

} // namespace quelmar::mail
