/*
 * Takes a new connection through the POP3 login and hands back either a session ready for commands
 * or one LoginFailure. The steps run in the order the protocol needs: greeting, account, password,
 * totals. The first one that fails ends the login, and the failureOf() overloads turn its error
 * into a cause for the caller to report.
 */
#include "mail/receive/pop3_login.h"

#include "mail/dialogue/speaking.h"
#include "mail/settings/settings_form.h"
#include "mail/transfer/connecting.h"

#include <algorithm>
#include <limits>

namespace quelmar::mail {
namespace {

using Cause = LoginFailure::Cause;

LoginFailure failureOf(NetworkError error) {
    switch (error) {
    case NetworkError::Cancelled: return {Cause::Cancelled};
    case NetworkError::NoAnswer: return {Cause::NoAnswer};
    default: return {};
    }
}

// Only for a reply that was not accepted. A refusal takes the given cause and the server's words;
// a network error has no words and ignores whenRefused.
LoginFailure failureOf(const NetworkResult<Pop3Reply>& reply, Cause whenRefused) {
    return reply ? LoginFailure{whenRefused, reply->text} : failureOf(reply.error());
}

LoginFailure failureOf(ConnectFailure failure) {
    switch (failure) {
    case ConnectFailure::NoTls: return {Cause::NoTls};
    case ConnectFailure::Cancelled: return {Cause::Cancelled};
    default: return {};
    }
}

std::optional<MailboxTotals> totalsOf(const Pop3Reply& reply) {
    if (!reply.accepted())
        return std::nullopt;
    // One below the largest int, so that a loop counting up to and including the last letter can
    // still step past it without overflow.
    constexpr std::uint64_t mostLetters = std::numeric_limits<int>::max() - 1;
    // A reply with the numbers 3 and 1200 means 3 letters of 1200 bytes in all.
    return MailboxTotals{static_cast<int>(std::min(reply.number(0), mostLetters)), reply.number(1)};
}

} // namespace

Result<Pop3Session, LoginFailure> logInToPop3(Client& client, platform::TrustStore& trusted, BlankPassword blank) {
    auto& settings = client.settings;
    auto connection = connectToServer(client, settings.pop3Server, settings.pop3Port,
                                      settings.useSsl ? Security::Tls : Security::None, trusted);
    if (!connection)
        return failureOf(connection.error());

    Pop3Client server(*std::move(connection));
    if (const auto greeting = server.readGreeting(); !greeting)
        return failureOf(greeting.error());
    if (const auto reply = server.sendAccount(settings.accountName); !isAccepted(reply))
        return failureOf(reply, Cause::AccountRefused);
    // Asked only once the account is accepted. Giving up leaves the cause at Other, with no words
    // of the server's to report.
    if (blank == BlankPassword::Ask && !askPasswordIfBlank(client, settings.pop3Password))
        return LoginFailure{};
    if (const auto reply = server.sendPassword(settings.pop3Password); !isAccepted(reply)) {
        const bool notForThePassword = reply && reply->isRefusedForItsOwnReasons();
        // Without a reply the second argument plays no part, so a lost connection is not mistaken
        // for a refused password.
        const auto failure = failureOf(reply, notForThePassword ? Cause::ServerRefused : Cause::PasswordRefused);
        if (failure.cause == Cause::PasswordRefused) // A kept one would be refused again at the next run.
            reportSettingsResult(client, forgetRefusedPassword(client.storage, settings, MailService::Pop3));
        else if (failure.cause == Cause::Other || failure.cause == Cause::NoAnswer)
            settings.pop3Password.clear();
        return failure;
    }
    // No answer here fails the login, but a refusal doesn't: the session is returned without
    // totals and with the server's reason.
    const auto totals = server.askTotals();
    if (!totals)
        return failureOf(totals.error());
    return Pop3Session{std::move(server), totalsOf(*totals), totals->accepted() ? "" : totals->text};
}

void reportServersRefusal(Client& client, std::string_view words) {
    showAndSpeakMessage(client, Message::QZSRVNGO, 1);
    client.runtime.writeLineAndSpeak(words);
}

} // namespace quelmar::mail
