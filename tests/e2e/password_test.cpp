#include "mail/mime/base64.h"
#include "tests/e2e/real_account.h"
#include "tests/support/private_keyring.h"
#include "text/strings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// An account whose passwords the user chose to keep.
class RealPasswords : public RealAccount {
protected:
    RealPasswords() { set("ARMAZENASENHA", "SIM"); }

    void useKeyring(const PrivateKeyring& keyring) {
        std::ranges::replace_if(
            environment, [](const std::string& entry) { return entry.starts_with("DBUS_SESSION_BUS_ADDRESS="); },
            "DBUS_SESSION_BUS_ADDRESS=" + keyring.busAddress());
    }

    /// From the main menu back to it. Gives whether the password was asked for.
    bool receive() {
        dovecot.deliver(makeLetter(++lettersSent_, 500));
        press("Return r");
        answer("Limpo a conta?", "n");
        const auto isShown = [&](std::string_view question) { return text::contains(screen(), question); };
        EXPECT_TRUE(eventually([&] { return isShown("Informe sua senha") || isShown("Quer selecionar"); }));
        const bool asked = isShown("Informe sua senha");
        if (asked) {
            type(testPassword);
            press("Return");
        }
        answer("Quer selecionar", "Return");
        see("Ok, peguei a correspondência\nQual sua opção?");
        return asked;
    }

    void leave() {
        answer("Qual sua opção?", "Escape");
        answer("Confirma saída", "s");
        EXPECT_EQ(waitForEnd(), 0);
    }

    /// Neither as it is nor in base64, in any file of the home.
    bool isInSomeFile(std::string_view password) const {
        const auto encoded = mail::encodeBase64(password);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.root()))
            if (entry.is_regular_file()) {
                std::ifstream file(entry.path(), std::ios::binary);
                const std::string bytes(std::istreambuf_iterator<char>(file), {});
                if (text::contains(bytes, password) || text::contains(bytes, encoded))
                    return true;
            }
        return false;
    }

private:
    int lettersSent_ = 0;
};

TEST_F(RealPasswords, AreKeptInTheKeyringForTheNextRunAndInNoFile) {
    const PrivateKeyring keyring;
    useKeyring(keyring);
    startAtMainMenu();
    EXPECT_TRUE(receive());
    leave();
    EXPECT_FALSE(isInSomeFile(testPassword));

    startAtMainMenu();
    EXPECT_FALSE(receive());
    leave();
    EXPECT_EQ(home.list(inbox).size(), 2);
}

TEST_F(RealPasswords, WithoutAKeyringAreAskedOnceARunAndKeptNowhere) {
    startAtMainMenu();
    EXPECT_TRUE(receive());
    EXPECT_FALSE(receive());
    leave();
    EXPECT_FALSE(isInSomeFile(testPassword));

    startAtMainMenu();
    EXPECT_TRUE(receive());
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
