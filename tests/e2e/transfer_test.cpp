#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "tests/support/servers/scripted_peer.h"

#include <atomic>
#include <filesystem>
#include <set>

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class RealTransfer : public RealAccount {
protected:
    std::set<std::string> received() const {
        std::set<std::string> letters;
        for (const auto& name : home.list(inbox))
            letters.insert(home.read(platform::joinPath(inbox, name)));
        return letters;
    }
};

TEST_F(RealTransfer, ReceivesWithATypedPasswordAndSendsOnLeaving) {
    const std::set<std::string> letters = {makeLetter(1, 500), makeLetter(2, 300'000)};
    for (const auto& letter : letters)
        dovecot.deliver(letter);
    const auto reply = makeLetter(3, 100'000);
    home.write(platform::joinPath(outbox, "1.CPR"),
               "MAIL FROM:<ana@exemplo.br>\r\nRCPT TO:<bia@exemplo.br>\r\nDATA\r\n" + reply + ".\r\n");
    const auto typePassword = [&] {
        type(testPassword);
        EXPECT_THAT(screen(), Not(HasSubstr("segre")));
        press("Return");
    };

    startAtMainMenu();
    press("r");
    answer("Limpo a conta?", "n");
    see("Informe sua senha");
    typePassword();
    answer("Quer selecionar", "Return");
    answer("Ok, peguei a correspondência\nQual sua opção?", "Escape");
    EXPECT_TRUE(received() == letters);
    EXPECT_EQ(dovecot.letterCount(), 0);

    answer("Confirma saída", "s");
    answer("Deseja transmitir agora?", "s");
    see("Informe sua senha");
    typePassword();
    EXPECT_EQ(waitForEnd(), 0);
    EXPECT_TRUE(sink.letters().at(0).text.ends_with(reply));
    EXPECT_THAT(home.list(outbox), ::testing::ElementsAre(::testing::EndsWith(".ENV")));
}

TEST_F(RealTransfer, TheSecondProgramGreetsEachPersonOfTheListWithItsOwnWord) {
    const auto list = (home.root() / "homens.ini").string();
    const auto letter = (home.root() / "convite.txt").string();
    home.write(list, "\"Jo\xE3o S\xE1\" <joao@exemplo.br>\n[APELIDOS]\nbia@exemplo.br\n");
    home.write(letter, "At\xE9 sexta.\n");
    storePasswords();

    start({"quelmar-ola"});
    answer("Qual sua opção?", "ctrl+p");
    see("lista de pessoas");
    type(list);
    answer(list, "Return");
    see("texto da carta");
    type(letter);
    answer(letter, "Return");
    see("Assunto:");
    type("Convite");
    answer("Convite", "Return");
    answer("Quer mandar arquivos", "n");
    answer("Cartas geradas", "t");
    ASSERT_TRUE(eventually([&] { return sink.letters().size() == 2; })) << screen();
    EXPECT_THAT(sink.letters().at(0).text, HasSubstr("\r\n\r\n    Ol=E1 Jo=E3o S=E1:\r\n\r\nAt=E9 sexta.\r\n"));
    EXPECT_THAT(sink.letters().at(1).text, HasSubstr("\r\n\r\n    Ol=E1 bia@exemplo.br:\r\n"));
}

/// The first connection brings half of a letter, and then hangs up or falls silent; the next ones bring it whole.
class CutTransfer : public RealTransfer {
protected:
    enum class Cut { HangUp, FallSilent };

    explicit CutTransfer() {
        set("SERVIDORPOP3", "127.0.0.1");
        set("PORTAPOP3", std::to_string(peer.port()));
        set("USASSL", "NAO");
        storePasswords();
    }

    /// Nothing at all: neither a letter nor a file on its way to becoming one.
    bool isInboxEmpty() const { return std::filesystem::is_empty(home.files().nativePath(std::string(inbox))); }

    const std::string letter = makeLetter(1, 5000);
    Cut cut = Cut::HangUp;
    std::atomic<int> connections = 0;
    test::ScriptedPeer peer{[this](test::PeerLink& link) {
        const bool cuts = connections++ == 0;
        link.send("+OK\r\n");
        while (const auto command = link.readLine()) {
            const auto size = std::to_string(letter.size());
            if (command->starts_with("CAPA")) {
                link.send("-ERR\r\n");
            } else if (command->starts_with("STAT") || command->starts_with("LIST")) {
                link.send("+OK 1 " + size + "\r\n");
            } else if (command->starts_with("RETR") && cuts) {
                link.send("+OK\r\n" + letter.substr(0, letter.size() / 2));
                if (cut == Cut::FallSilent)
                    link.ignoreClient();
                return;
            } else if (command->starts_with("RETR")) {
                link.send("+OK\r\n" + letter + ".\r\n");
            } else {
                link.send("+OK\r\n");
            }
        }
    }};
};

TEST_F(CutTransfer, ALetterCutShortNeverAppearsAndComesWholeNextTime) {
    startAtMainMenu();
    press("s");
    see("Problemas na conexão\n\n\nConexao com servidor foi cancelada");
    EXPECT_TRUE(isInboxEmpty());
    press("s");
    see("Recebidas: 1");
    EXPECT_EQ(received(), std::set{letter});
}

TEST_F(CutTransfer, ALetterStoppedByEscNeverAppearsAndComesWholeNextTime) {
    cut = Cut::FallSilent;
    startAtMainMenu();
    press("s");
    see("Carta 1\n*");
    answer("Carta 1\n*", "Escape");
    see("Conexao com servidor foi cancelada");
    EXPECT_TRUE(isInboxEmpty());
    press("s");
    see("Recebidas: 1");
    EXPECT_EQ(received(), std::set{letter});
}

TEST_F(RealTransfer, KilledInTheMiddleOfAReceiveItLosesNoLetter) {
    std::set<std::string> letters;
    for (int number = 0; number < 200; ++number)
        dovecot.deliver(*letters.insert(makeLetter(number, 50'000)).first);
    storePasswords();
    set("QUANTASRECEBER", "7");

    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() > 30; }));
    kill(programId(), SIGKILL);
    waitForEnd();

    startAtMainMenu();
    press("s");
    EXPECT_TRUE(eventually([&] { return dovecot.letterCount() == 0; }));
    EXPECT_TRUE(std::ranges::includes(received(), letters));
}

} // namespace
} // namespace quelmar::test
