/*
 * Kills the program during long writes of copied letters, a prepared letter and a saved
 * attachment, and checks that a file with a normal name is whole, while only a hidden one may be
 * cut. Each test goes through the same rounds: start a write, kill it after the next delay of
 * `moments`, count the hidden leftovers, then check and remove the visible files. The folders live
 * on between rounds, so a new start meets what the last kill left behind. A last run without a
 * kill must end with nothing but the expected file in the folder.
 */
#include "mail/mime/base64.h"
#include "platform/path.h"
#include "tests/e2e/real_account.h"
#include "text/strings.h"

#include <csignal>
#include <thread>

namespace quelmar::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::EndsWith;

/// The program killed at moments through a long write, and started again.
class KilledWrites : public RealDesktop {
protected:
    static constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
    static constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";

    // With the name, the address and the servers already set, a start leads straight to the main
    // menu, which startAtMainMenu() relies on.
    KilledWrites() {
        set("QUELMAR", "NOMEUSUARIO", "Ana Lima");
        set("QUELMAR", "ENDERUSUARIO", "ana@exemplo.br");
        set("QUELMAR", "CONTAUSUARIO", "ana");
        set("QUELMAR", "SERVIDORPOP3", "127.0.0.1");
        set("QUELMAR", "SERVIDORSMTP", "127.0.0.1");
    }

    void startAtMainMenu() {
        start();
        see("Qual sua opção?");
    }

    /// Kills the program a moment after it is seen writing a file of the folder.
    void killWhileWriting(std::string_view folder, const std::function<bool(const std::string& name)>& isBeingWritten,
                          std::chrono::milliseconds moment) {
        ASSERT_TRUE(eventually([&] { return std::ranges::any_of(home.list(folder), isBeingWritten); }, 30s))
            << screen();
        std::this_thread::sleep_for(moment);
        // SIGKILL can't be caught, so the program has no chance to finish or tidy the file.
        // Waiting for its end comes before any look at the folder, which then no longer changes.
        kill(programId(), SIGKILL);
        waitForEnd();
    }

    /// Hidden, or named and smaller than the whole.
    std::function<bool(const std::string&)> isCopyBeingWritten(std::string_view folder,
                                                               const std::map<std::string, std::string>& wholes) {
        // The function returned keeps a reference to `wholes` and a view of `folder`, so both must
        // outlive it. A visible file whose name isn't in `wholes` doesn't count, nor does one that
        // has reached its full size.
        return [this, folder, &wholes](const std::string& name) {
            const auto whole = wholes.find(name);
            return isHidden(name) || (whole != wholes.end() &&
                                      home.files().info(platform::joinPath(folder, name))->size < whole->second.size());
        };
    }

    /// The files that the kill cut short, which are hidden.
    int countCutShort(std::string_view folder) {
        // None is a valid result for one round, since a kill can fall between two files or after
        // the last. The tests therefore add up the rounds and ask for more than zero only of the
        // sum.
        const auto hidden = std::ranges::count_if(home.list(folder), isHidden);
        EXPECT_LE(hidden, 1) << "what an earlier run left is swept by the first write in the folder";
        return static_cast<int>(hidden);
    }

    /// Checks each file, and takes it away so that the next round asks nothing.
    void expectWholeAndRemove(std::string_view folder,
                              const std::function<bool(const std::string& name, const std::string& bytes)>& isWhole) {
        // The loop runs over a list made beforehand, so removing files doesn't disturb it. Hidden
        // files are neither checked nor removed: they stay for the next run of the program to
        // sweep.
        for (const auto& name : visible(folder)) {
            const auto path = platform::joinPath(folder, name);
            const auto bytes = home.read(path);
            EXPECT_TRUE(isWhole(name, bytes)) << name << " is cut at " << bytes.size() << " bytes";
            EXPECT_TRUE(home.files().remove(path));
        }
    }

    static bool isHidden(const std::string& name) { return name.starts_with('.'); }

    std::vector<std::string> visible(std::string_view folder) const {
        auto names = home.list(folder);
        std::erase_if(names, isHidden);
        return names;
    }
};

// Counted from when the write is first seen; the spread lets the kills fall at different points of
// it.
constexpr auto moments = {0ms, 3ms, 30ms, 300ms};

std::string inBase64Lines(std::string_view bytes) {
    // 57 bytes are 19 groups of three and give 76 characters, so padding can occur only in the
    // last line. 100 bytes become a line of 76 characters and, for the other 43 bytes, one of 60.
    constexpr std::size_t bytesPerLine = 57;
    std::string lines;
    for (std::size_t at = 0; at < bytes.size(); at += bytesPerLine)
        lines += mail::encodeBase64(bytes.substr(at, bytesPerLine)) + "\r\n";
    return lines;
}

TEST_F(KilledWrites, ACopyKilledAtAnyMomentLeavesOnlyWholeLettersAndTheNextRunSweepsTheRest) {
    constexpr std::string_view copies = R"(c:\copias)";
    ASSERT_TRUE(home.files().makeFolders(copies));
    std::map<std::string, std::string> letters;
    for (int number = 0; number < 60; ++number) {
        const auto name = text::concat("c", std::to_string(number), ".QEL");
        // The assignment also keeps the letter in `letters`, the original that each copy is later
        // compared with.
        home.write(platform::joinPath(inbox, name), letters[name] = makeLetter(number, 2'000'000));
    }

    int cutShort = 0;
    for (const auto moment : moments) {
        startAtMainMenu();
        answer("Qual sua opção?", "f");
        answer("Folheamento de cartas recebidas", "c");
        answer("Qual o tipo de cópia", "t");
        see("Informe o diretório destino:");
        enter(home.files().nativePath(copies));
        killWhileWriting(copies, isCopyBeingWritten(copies, letters), moment);
        cutShort += countCutShort(copies);
        // at() throws for a name that was never among the letters, so a stray visible file fails
        // the test as well.
        expectWholeAndRemove(
            copies, [&](const std::string& name, const std::string& copy) { return copy == letters.at(name); });
    }
    // Without this the test could pass with every kill having missed, and would prove nothing
    // about cut files.
    EXPECT_GT(cutShort, 0) << "no kill came in the middle of a letter";

    // The last round may have left a hidden file. With one whole letter beside it and the folder
    // made the one for received letters, browsing must count 1 letter, and the listing below must
    // no longer hold the leftover.
    home.write(platform::joinPath(copies, "c1.QEL"), letters.at("c1.QEL"));
    set("QUELMAR", "DIRRECEBE", copies);
    startAtMainMenu();
    answer("Qual sua opção?", "f");
    see("Folheamento de cartas recebidas - 1 Carta\n");
    EXPECT_THAT(home.list(copies), ElementsAre("c1.QEL"));
}

TEST_F(KilledWrites, APreparationKilledAtAnyMomentLeavesNoCutLetterToSend) {
    const auto text = (home.root() / "texto.txt").string();
    const auto attachment = (home.root() / "grande.pdf").string();
    home.write(text, "Segue o anexo.\n");
    home.write(attachment, makeLetter(0, 30'000'000));
    const auto prepare = [&] {
        startAtMainMenu();
        press("e");
        see("Qual o endereço eletrônico do destinatário?");
        enter("bia@exemplo.br");
        see("Qual o assunto da carta ?");
        enter("Anexo");
        see("Qual o nome do arquivo de texto a mandar ?");
        enter(text);
        answer("Quer editá-lo antes de mandar ?", "n");
        answer("Tecle ENTER para fechar a carta", "a");
        see("Nome do arquivo a enviar:");
        enter(attachment);
        answer("Posso usar a conversão padrao", "s");
        answer("Mais arquivos (s/n) ?", "n");
        // Returns without waiting for the message of success, so that the caller can kill the
        // program while it is still writing; the last run waits for that message itself.
        answer("Mais arquivos (s/n) ?n\n\nTecle ENTER para fechar", "Return");
    };
    // A prepared letter ends with the line of a single dot that closes the data in SMTP. It is
    // written last, so its presence tells a whole letter without an original to compare.
    const auto isWhole = [](const std::string&, const std::string& letter) { return letter.ends_with("\r\n.\r\n"); };

    int cutShort = 0;
    for (const auto moment : moments) {
        prepare();
        killWhileWriting(
            outbox, [](const std::string&) { return true; }, moment);
        cutShort += countCutShort(outbox);
        expectWholeAndRemove(outbox, isWhole);
    }
    EXPECT_GT(cutShort, 0) << "no kill came in the middle of the letter";

    prepare();
    see("Carta preparada para envio");
    const auto left = home.list(outbox);
    // An ASSERT, because front() below needs an element. Asking for exactly one also shows that no
    // hidden leftover remains.
    ASSERT_THAT(left, ElementsAre(EndsWith(".CPR")));
    EXPECT_TRUE(isWhole(left.front(), home.read(platform::joinPath(outbox, left.front()))));
}

TEST_F(KilledWrites, APartSavedWhenKilledAtAnyMomentIsThereWholeOrNotAtAll) {
    constexpr std::string_view attachments = R"(c:\anexos)";
    set("QUELMAR", "DIRANEXO", attachments);
    ASSERT_TRUE(home.files().makeFolders(attachments));
    const auto bytes = makeLetter(7, 15'000'000); // lines of base64, whose own base64 is 20 MB
    home.write(platform::joinPath(inbox, "a.QEL"),
               text::concat("From: Bia <bia@exemplo.br>\r\nTo: ana@exemplo.br\r\nSubject: Contrato\r\n"
                            "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\n"
                            "Segue.\r\n--b\r\nContent-Type: application/pdf; name=anexo7.pdf\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\n",
                            inBase64Lines(bytes), "--b--\r\n"));
    // The saved part is compared in its decoded form, so the whole is `bytes` and not the base64
    // text in the letter.
    const std::map<std::string, std::string> parts = {{"anexo7.pdf", bytes}};
    const auto save = [&] {
        startAtMainMenu();
        answer("Qual sua opção?", "f");
        answer("Bia                           Contrato", "Return");
        answer("anexo7.pdf", "Down l");
        answer("Pretendo gravar anexo7.pdf", "Return");
    };

    int cutShort = 0;
    for (const auto moment : moments) {
        save();
        killWhileWriting(attachments, isCopyBeingWritten(attachments, parts), moment);
        cutShort += countCutShort(attachments);
        expectWholeAndRemove(attachments, [&](const std::string&, const std::string& saved) { return saved == bytes; });
    }
    EXPECT_GT(cutShort, 0) << "no kill came in the middle of the part";

    save();
    // save() returns before the part is written, so the contents are awaited; only then does the
    // listing show whether the hidden leftovers are gone.
    EXPECT_EQ(awaitContents(platform::joinPath(attachments, "anexo7.pdf"), bytes), bytes);
    EXPECT_THAT(home.list(attachments), ElementsAre("anexo7.pdf"));
}

} // namespace
} // namespace quelmar::test
