#pragma once

#include "mail/settings/passwords.h"
#include "mail/settings/storage.h"

#include <string>
#include <string_view>

namespace quelmar::mail {

/// The settings in force. Those that are read afresh at each use (the outside programs, the portions) are not here.
struct Settings {
    std::string configurationName;

    std::string pop3Server;
    int pop3Port = 0;
    bool useSsl = false; ///< POP3 is over TLS, and so is SMTP from its first byte unless `useStartTls`
    std::string smtpServer;
    int smtpPort = 0;
    bool useSmtpAuth = false;
    bool useStartTls = false;
    bool verifyLocalAddress = false;

    std::string senderName;
    std::string senderAddress;
    std::string replyToAddress;
    std::string accountName;
    std::string smtpPassword;
    std::string pop3Password;
    bool storePasswords = false;

    std::string receiveDirectory;
    std::string sendDirectory;
    std::string attachmentDirectory; ///< empty for none
    std::string addressBookFile;
    std::string signatureFile;
    std::string spamFile;

    int receiveSizeLimit = 0; ///< in bytes
    bool keepSentCopies = false;
    bool addOriginalText = false;
    bool oldStyleFileNames = false;
    bool sortBySendDate = false;
    bool autoDuplicatesToRecycleBin = false;
    bool askBeforeExit = false;
    bool beepOnSpeaker = false;

    /// Both servers, the address, the account and both letter folders are set.
    bool isComplete() const;

    /// How the names of this configuration's letter files begin.
    std::string fileNamePrefix() const;

    int defaultSmtpPort() const { return useSsl && !useStartTls ? 465 : 25; }
    int defaultPop3Port() const { return useSsl ? 995 : 110; }
};

/// The server, port and account that a password of the settings is for.
PasswordUse passwordUse(const Settings& settings, MailService service);

/// Those typed for the settings in force, or blank ones.
void loadStoredPasswords(const SettingsStorage& storage, Settings& settings, PasswordSlot slot);

/// Reads every setting and the stored passwords, and writes some defaults back. When that write fails, `settings` is
/// loaded all the same.
SettingsResult loadSettings(const SettingsStorage& storage, Settings& settings);

/// Reads only the texts that the form edits: the servers, names, addresses, folders and files.
void loadFormTexts(const SettingsStorage& storage, Settings& settings);

/// Stores what the form has edited; a port of 0 first becomes the default one. A text that the form left as it was read
/// keeps its stored form, however long. A password whose server, port or account differs from `beforeForm` is
/// forgotten, and removed from the current settings' slot; the configuration's slot keeps the one that its stored
/// settings still name. The others are stored if the user chose to keep them.
SettingsResult saveFormSettings(const SettingsStorage& storage, Settings& settings, const Settings& beforeForm);

/// Stores in `slot` each password in force that isn't blank, if the user chose to keep them and the settings of the
/// slot name the same server, port and account.
SettingsResult keepPasswords(const SettingsStorage& storage, const Settings& settings, PasswordSlot slot);

/// The same for the next run: in the slot of the current settings and in that of their configuration.
SettingsResult keepPasswords(const SettingsStorage& storage, const Settings& settings);

/// Forgets the password of the service, which the server refused: for this run, and in the slots of the current
/// settings and of their configuration where it is kept for the same use.
SettingsResult forgetRefusedPassword(const SettingsStorage& storage, Settings& settings, MailService service);

} // namespace quelmar::mail
