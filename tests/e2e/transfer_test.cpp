/*
 * Receives and sends letters over real connections and compares the inbox, the outbox and what the
 * servers hold afterwards. Some tests use Dovecot, others a scripted peer that stops within a
 * letter at a known point. The interrupted receives check one rule from several sides: a letter is
 * either whole in the inbox or can still be fetched from the server. Contents are compared rather
 * than file names, which the program chooses.
 */
#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "tests/support/servers/scripted_peer.h"

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class RealTransfer : public RealAccount {
protected:
    // Reads each file of the inbox into a set, so neither names nor order matter. Two copies of
    // one letter fold into one here, so a test that must rule out duplicates has to count the
    // files too.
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
    // The prepared file opens with the SMTP commands, and the letter follows DATA. The letter must
    // end in a line break, so that the closing dot stands alone on its line.
    home.write(platform::joinPath(outbox, "1.CPR"),
               "MAIL FROM:<ana@exemplo.br>\r\nRCPT TO:<bia@exemplo.br>\r\nDATA\r\n" + reply + ".\r\n");
    const auto typePassword = [&] {
        type(testPassword);
        // Checked before Return, while the password field is still open; later the field could be
        // gone and the check would prove nothing.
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
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole letters.
    EXPECT_TRUE(received() == letters);
    EXPECT_EQ(dovecot.letterCount(), 0);

    answer("Confirma saída", "s");
    answer("Deseja transmitir agora?", "s");
    see("Informe sua senha");
    typePassword();
    EXPECT_EQ(waitForEnd(), 0);
    // Only the end is compared, so header lines put in front of the letter on its way do not
    // matter.
    EXPECT_TRUE(sink.letters().at(0).text.ends_with(reply));
    EXPECT_THAT(home.list(outbox), ::testing::ElementsAre(::testing::EndsWith(".ENV")));
}

TEST_F(RealTransfer, TheSecondProgramGreetsEachPersonOfTheListWithItsOwnWord) {
    const auto list = (home.root() / "homens.ini").string();
    const auto letter = (home.root() / "convite.txt").string();
    // The list is in Latin-1, where \xE3 is ã and \xE1 is á; they are expected below as =E3 and
    // =E1. The second person has an address and no name, so the address itself goes into the
    // greeting.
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
    // The letters are read by index below, so the test stops here, showing the screen, unless both
    // have come.
    ASSERT_TRUE(eventually([&] { return sink.letters().size() == 2; })) << screen();
    EXPECT_THAT(sink.letters().at(0).text, HasSubstr("\r\n\r\n    Ol=E1 Jo=E3o S=E1:\r\n\r\nAt=E9 sexta.\r\n"));
    EXPECT_THAT(sink.letters().at(1).text, HasSubstr("\r\n\r\n    Ol=E1 bia@exemplo.br:\r\n"));
}

/// The first connection brings half of a letter, and then hangs up or falls silent; the next ones bring it whole.
class CutTransfer : public RealTransfer {
protected:
    enum class Cut { HangUp, FallSilent };

    // The body runs once all members are built, so the peer already has a port to give to the
    // settings.
    explicit CutTransfer() {
        set("SERVIDORPOP3", "127.0.0.1");
        set("PORTAPOP3", std::to_string(peer.port()));
        set("USASSL", "NAO");
        storePasswords();
    }

    /// Nothing at all: neither a letter nor a file on its way to becoming one.
    bool isInboxEmpty() const { return std::filesystem::is_empty(home.files().nativePath(std::string(inbox))); }

    // The members the script uses stand before the peer: they are built before it and destroyed
    // after it, so a connection never finds them missing.
    const std::string letter = makeLetter(1, 5000);
    Cut cut = Cut::HangUp;
    std::atomic<int> connections = 0;
    test::ScriptedPeer peer{[this](test::PeerLink& link) {
        // The first connection sees 0 and cuts; the next sees 1 and sends the letter whole.
        const bool cuts = connections++ == 0;
        link.send("+OK\r\n");
        while (const auto command = link.readLine()) {
            const auto size = std::to_string(letter.size());
            if (command->starts_with("CAPA")) {
                link.send("-ERR\r\n");
            } else if (command->starts_with("STAT") || command->starts_with("LIST")) {
                // One reply serves both commands: for STAT it means one letter of this total size,
                // for LIST 1 it means that letter 1 has this size. The full size is announced even
                // on the connection that sends half.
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
    // Set before the program starts, since the script reads it in the middle of the first
    // connection.
    cut = Cut::FallSilent;
    startAtMainMenu();
    press("s");
    // Esc waits for the mark under the letter's number, so that it falls within the letter and not
    // before it.
    see("Carta 1\n*");
    answer("Carta 1\n*", "Escape");
    see("Conexao com servidor foi cancelada");
    EXPECT_TRUE(isInboxEmpty());
    press("s");
    see("Recebidas: 1");
    EXPECT_EQ(received(), std::set{letter});
}

TEST_F(RealTransfer, EscWhileBigLettersArriveBringsNoneTwice) {
    std::set<std::string> letters;
    for (int number = 0; number < 60; ++number)
        dovecot.deliver(*letters.insert(makeLetter(number, 2'000'000)).first);
    storePasswords();

    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return home.list(inbox).size() >= 10; }));
    press("Escape");
    see("Conexao com servidor foi cancelada");
    const auto saved = home.list(inbox).size();
    EXPECT_LT(saved, letters.size());
    // Saved and remaining letters must add up to 60: with 12 files in the inbox, the server must
    // still hold 48, and the next receive must report 48.
    EXPECT_EQ(dovecot.letterCount(), letters.size() - saved);

    press("s");
    see("Recebidas: " + std::to_string(letters.size() - saved));
    // The number of files shows a letter brought twice, which the set on the next line would hide.
    EXPECT_EQ(home.list(inbox).size(), letters.size());
    EXPECT_TRUE(received() == letters);
    EXPECT_EQ(dovecot.letterCount(), 0);
}

/// Where the server pipelines, Esc in the middle of the third letter: the server hears the deletions of the first two
/// only, and then QUIT.
TEST_F(CutTransfer, EscWithinALetterDeletesOnlyThoseSavedBefore) {
    // The two flags order the script and the test: the script raises the first after half of the
    // third letter, then waits for the second, which the test raises after Esc.
    std::atomic<bool> isHalfSent = false;
    std::atomic<bool> mayGoOn = false;
    std::vector<std::string> sent;
    for (int number = 1; number <= 5; ++number)
        sent.push_back(makeLetter(number, number == 3 ? 400'000 : 5000));
    // A plain string, written by the script and read by the test only after waitUntilIdle.
    std::string heard;
    test::ScriptedPeer pipelining{[&](test::PeerLink& link) {
        link.send("+OK\r\n");
        while (const auto command = link.readLine()) {
            heard += *command + "|";
            // For "RETR 3", substr(5) is "3" and the index is 2. It is called only once the
            // command is known to be RETR, since stoul throws where no number follows.
            const auto index = [&] { return std::stoul(command->substr(5)) - 1; };
            if (command->starts_with("CAPA")) {
                link.send("+OK\r\nPIPELINING\r\n.\r\n");
            } else if (*command == "LIST") {
                link.send("+OK\r\n");
                for (std::size_t number = 0; number < sent.size(); ++number)
                    link.send(std::to_string(number + 1) + " " + std::to_string(sent[number].size()) + "\r\n");
                link.send(".\r\n");
            } else if (command->starts_with("STAT")) {
                link.send("+OK 5 1000\r\n");
            } else if (command->starts_with("RETR") && index() == 2) {
                const auto& big = sent[2];
                link.send("+OK\r\n" + big.substr(0, big.size() / 2));
                isHalfSent = true;
                while (!mayGoOn)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                link.send(big.substr(big.size() / 2) + ".\r\n");
            } else if (command->starts_with("RETR")) {
                link.send("+OK\r\n" + sent.at(index()) + ".\r\n");
            } else {
                link.send(command->starts_with("QUIT") ? "+OK bye\r\n" : "+OK\r\n");
                if (command->starts_with("QUIT"))
                    return;
            }
        }
    }};
    set("PORTAPOP3", std::to_string(pipelining.port()));
    set("LIMITEAUTOREC", "1000000");

    startAtMainMenu();
    press("s");
    ASSERT_TRUE(eventually([&] { return isHalfSent.load(); }));
    press("Escape");
    // Raised only after Esc is sent; before that, the third letter could arrive whole and be
    // deleted like the first two.
    mayGoOn = true;
    see("Conexao com servidor foi cancelada");
    pipelining.waitUntilIdle();
    EXPECT_EQ(received(), (std::set<std::string>{sent[0], sent[1]}));
    // Each command is recorded with a bar after it, so this also demands that nothing was sent
    // between the two deletions.
    EXPECT_THAT(heard, HasSubstr("DELE 1|DELE 2|"));
    EXPECT_THAT(heard, Not(HasSubstr("DELE 3")));
    EXPECT_TRUE(heard.ends_with("QUIT|")) << heard;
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
    // SIGKILL cannot be caught, so the program gets no chance to finish a file or to take leave of
    // the server.
    kill(programId(), SIGKILL);
    waitForEnd();

    startAtMainMenu();
    press("s");
    EXPECT_TRUE(eventually([&] { return dovecot.letterCount() == 0; }));
    // Both sets are sorted, as includes requires. Other files may lie in the inbox after the kill;
    // what counts is that none of the 200 letters is missing.
    EXPECT_TRUE(std::ranges::includes(received(), letters));
}

} // namespace
} // namespace quelmar::test
