#pragma once

#include "platform/path.h"
#include "tests/support/client_fixture.h"
#include "tests/support/servers/fake_servers.h"

namespace quelmar::test {

/// A client that knows its password, and a fake server. Received letters are named 0.QEL, 1.QEL and so on.
class ReceiveFixture : public ClientFixture {
protected:
    using Letters = std::vector<std::string>;

    ReceiveFixture() {
        settings().pop3Server = "127.0.0.1";
        settings().pop3Port = server.port();
        settings().useSsl = false;
        settings().pop3Password = testPassword;
        settings().oldStyleFileNames = true;
    }

    mail::Settings& settings() { return client().settings; }

    /// A short letter for each digit.
    static Letters letters(std::string_view digits) {
        Letters made;
        for (const char digit : digits)
            made.push_back(std::string("From: Bia <bia@x>\r\nSubject: Carta ") + digit + "\r\n\r\nOi\r\n");
        return made;
    }

    /// Empties the receive directory, and gives what it held.
    Letters takeReceived() {
        Letters received;
        for (const auto& name : home.list(inbox)) {
            received.push_back(home.read(platform::joinPath(inbox, name)));
            EXPECT_TRUE(home.files().remove(platform::joinPath(inbox, name)));
        }
        client().receivedNameCounter = 0;
        return received;
    }

    FakePop3Server server;
};

} // namespace quelmar::test
