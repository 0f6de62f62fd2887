#include "mail/receive/pop3_login.h"

#include "mail/transfer/connecting.h"

#include <algorithm>
#include <limits>

namespace quelmar::mail {
namespace {

using Cause = LoginFailure::Cause;

LoginFailure failureOf(const NetworkResult<Pop3Reply>& reply, Cause whenRefused) {
    return reply ? LoginFailure{whenRefused, reply->text} : LoginFailure{};
}

std::optional<MailboxTotals> totalsOf(const Pop3Reply& reply) {
    if (!reply.accepted())
        return std::nullopt;
    constexpr std::uint64_t mostLetters = std::numeric_limits<int>::max() - 1;
    return MailboxTotals{static_cast<int>(std::min(reply.number(0), mostLetters)), reply.number(1)};
}

} // namespace

Result<Pop3Session, LoginFailure> logInToPop3(Client& client, platform::TrustStore& trusted, BlankPassword blank) {
    auto& settings = client.settings;
    auto connection = connectToServer(client, settings.pop3Server, settings.pop3Port,
                                      settings.useSsl ? Security::Tls : Security::None, trusted);
    if (!connection)
        return LoginFailure{connection.error() == ConnectFailure::NoTls ? Cause::NoTls : Cause::Other};

    Pop3Client server(*std::move(connection));
    if (!server.readGreeting())
        return LoginFailure{};
    if (const auto reply = server.sendAccount(settings.accountName); !isAccepted(reply))
        return failureOf(reply, Cause::AccountRefused);
    if (blank == BlankPassword::Ask && !askPasswordIfBlank(client, settings.pop3Password))
        return LoginFailure{};
    if (const auto reply = server.sendPassword(settings.pop3Password); !isAccepted(reply)) {
        settings.pop3Password.clear();
        return failureOf(reply, Cause::PasswordRefused);
    }
    const auto totals = server.askTotals();
    if (!totals)
        return LoginFailure{};
    return Pop3Session{std::move(server), totalsOf(*totals)};
}

} // namespace quelmar::mail
