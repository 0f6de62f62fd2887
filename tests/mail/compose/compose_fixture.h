#pragma once

#include "platform/path.h"
#include "tests/mail/compose/read_back.h"
#include "tests/support/client_fixture.h"

namespace quelmar::test {

/// A client with an address book, and an editor in which the user types `typed` above what the file holds.
class ComposeFixture : public ClientFixture {
protected:
    ComposeFixture() {
        home.write(R"(c:\zelvin\apelidos.ini)",
                   "[APELIDOS]\nbia=\"Reis, Bia\" <bia@x>\ncaio=\"Caio\" <caio@x>\ndora=\"Dora\" <dora@x>\n");
        desktop.onStart = [this](const FakeDesktop::Command& command) {
            edited = command.back();
            home.write(edited, typed + home.files().readFile(edited).valueOr(""));
            return Result<>{};
        };
    }

    std::string inOutbox(std::string_view name) const { return platform::joinPath(outbox, name); }

    /// Takes the only file of the send directory out of it.
    std::string takePrepared() {
        const auto names = home.list(outbox);
        EXPECT_THAT(names, ::testing::ElementsAre(::testing::EndsWith(".CPR")));
        auto letter = home.read(inOutbox(names.at(0)));
        EXPECT_TRUE(home.files().remove(inOutbox(names.at(0))));
        return letter;
    }

    std::string typed = "Olá!\n";
    std::string edited; ///< the file that the editor last got
};

} // namespace quelmar::test
