/*
 * Opens an SMTP session in stages: connect, read the greeting, say hello, switch to TLS if asked,
 * then log in if asked. Each stage runs only when the one before was accepted, and the last reply
 * decides whether the caller gets the connection or the user gets a report. The session settings
 * are read from the client, whose SMTP password is blanked after a failed login.
 */
#include "mail/send/smtp_login.h"

#include "mail/dialogue/speaking.h"
#include "mail/settings/settings_form.h"
#include "mail/transfer/connecting.h"

namespace quelmar::mail {
namespace {

void reportRefusal(Client& client, Message message, const SmtpReply& reply) {
    client.console.flushKeyboard(); // A waiting key would silence the message.
    showAndSpeakMessage(client, Colour::Red, message, 1);
    tellServerWords(client, reply);
}

std::optional<SmtpClient> connectSmtp(Client& client, platform::TrustStore& trusted) {
    const auto& settings = client.settings;
    // STARTTLS wins when both switches are on: the connection opens plain, and `loginSmtp` secures
    // it later.
    const auto security = settings.useSsl && !settings.useStartTls ? Security::Tls : Security::None;
    auto connection = connectToServer(client, settings.smtpServer, settings.smtpPort, security, trusted);
    if (!connection)
        return std::nullopt;

    SmtpClient server(*std::move(connection), platform::localHostName());
    const auto greeting = server.readGreeting();
    if (isAccepted(greeting))
        return server;
    if (greeting)
        reportRefusal(client, Message::QZSRVNAO, *greeting);
    else if (greeting.error() == NetworkError::NoAnswer)
        reportNoAnswer(client, Silence::AtLogin);
    return std::nullopt;
}

NetworkResult<SmtpReply> loginSmtp(Client& client, SmtpClient& server, platform::TrustStore& trusted) {
    auto& settings = client.settings;
    // With neither AUTH nor STARTTLS wanted, no extension is needed and the plain hello is enough.
    if (!settings.useSmtpAuth && !settings.useStartTls)
        return server.sayHello();
    if (settings.useSmtpAuth && !askPasswordIfBlank(client, settings.smtpPassword))
        return NetworkError::Cancelled;

    // TLS comes before the login, so that with STARTTLS the password travels encrypted. `reply`
    // holds the latest answer: a refused STARTTLS skips the login and is what the caller sees.
    auto reply = server.sayExtendedHello();
    if (isAccepted(reply) && settings.useStartTls)
        reply = server.switchToTls(trusted);
    if (isAccepted(reply) && settings.useSmtpAuth)
        reply = server.logIn(settings.accountName, settings.smtpPassword);
    return reply;
}

/// Only AUTH is answered so, and only when the account or the password is wrong (RFC 4954).
bool isPasswordRefusal(const NetworkResult<SmtpReply>& reply) {
    // In a reply of several lines the last one ends it, so that one is tested. A reply without
    // lines is no password refusal.
    return reply && !reply->lines.empty() && reply->lines.back().starts_with("535");
}

/// What stands for the server's words when there are none.
SmtpReply replyFor(NetworkError error) {
    return {{std::string(error == NetworkError::TlsFailed ? "500 TLS error" : "Conexão foi cancelada"_l1)}};
}

} // namespace

std::optional<SmtpClient> logInToSmtp(Client& client, platform::TrustStore& trusted) {
    auto server = connectSmtp(client, trusted);
    if (!server)
        return std::nullopt;
    const auto reply = loginSmtp(client, *server, trusted);
    if (isAccepted(reply))
        return server;
    if (isPasswordRefusal(reply)) // A kept one would be refused again at the next run.
        reportSettingsResult(client, forgetRefusedPassword(client.storage, client.settings, MailService::Smtp));
    // Done for every failure past the greeting, not just a refused password, so that the next
    // login finds the field blank and `askPasswordIfBlank` can ask again.
    client.settings.smtpPassword.clear();
    if (reply.failedWith(NetworkError::NoAnswer))
        reportNoAnswer(client, Silence::AtLogin);
    else
        reportRefusal(client, Message::QZSRVNGO, reply ? *reply : replyFor(reply.error()));
    return std::nullopt;
}

void tellServerWords(Runtime& runtime, const SmtpReply& reply) {
    for (const auto& line : reply.lines)
        runtime.writeLineAndSpeak(line);
}

} // namespace quelmar::mail
