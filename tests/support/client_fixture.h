#pragma once

#include "mail/client.h"
#include "mail/messages.h"
#include "tests/support/memory_secret_store.h"
#include "tests/support/runtime_fixture.h"

namespace quelmar::test {

/// The real client on a fake desktop, with an account (Ana Lima, ana@exemplo.br), its empty folders, and outside
/// programs named "editor", "reader", "browser" and "player".
class ClientFixture : public RuntimeFixture {
protected:
    ClientFixture();

    /// Made, with its settings loaded, at the first call.
    mail::Client& client();

    /// A setting of the client's section.
    void set(std::string_view key, std::string_view value) { set(mail::clientSection, key, value); }
    std::string setting(std::string_view key) const { return setting(mail::clientSection, key); }
    using RuntimeFixture::set;
    using RuntimeFixture::setting;

    static constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
    static constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";
    static constexpr std::string_view recycleFolder = R"(c:\recycler)";

    MemorySecretStore secrets;

private:
    std::optional<mail::Client> client_;
};

/// Matches a transcript or a screen that holds the message's text.
::testing::Matcher<const std::string&> says(mail::Message message);

} // namespace quelmar::test
