/*
 * Runs the real program on a desktop with small shell scripts in place of the letter reader, the
 * HTML reader and the editor, and checks what becomes of a letter when such a script cannot start,
 * fails, is slow or saves late. Each test writes its settings and letters first, then starts the
 * program and drives it by keys and by the text on the screen. The scripts are separate processes,
 * so they leave marker files under the home that the tests poll. Whether a letter counts as read
 * shows in its file name: a.QEL becomes aM.qel.
 */
#include "platform/path.h"
#include "tests/e2e/real_desktop.h"
#include "text/strings.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace quelmar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// The real program with an account whose servers it never has to reach.
class OutsidePrograms : public RealDesktop {
protected:
    OutsidePrograms() {
        // Only the first element spells out std::pair: the type of the list is deduced from it,
        // and the bare braces after it convert to that type.
        for (const auto& [key, value] : {std::pair{"SERVIDORPOP3", "pop.exemplo.br"},
                                         {"SERVIDORSMTP", "smtp.exemplo.br"},
                                         {"ENDERUSUARIO", "ana@exemplo.br"},
                                         {"CONTAUSUARIO", "ana"}})
            set("QUELMAR", key, value);
    }

    /// Starts the program, and a new letter to Bia whose text opens in the editor.
    void startNewLetterInTheEditor() {
        // The questions come in a fixed order, and each key is tied to the text of its question,
        // so a changed dialogue fails at the step where it differs.
        start();
        answer("Qual sua opção?", "e");
        see("Qual o endereço eletrônico do destinatário?");
        enter("bia@x.br");
        see("Qual o assunto da carta");
        enter("Oi");
        answer("Qual o nome do arquivo de texto a mandar", "Return");
        answer("quer teclar agora", "s");
    }

    /// A reader that takes its time before it reads its file, as one that the desktop opens does, and then ends with
    /// this code. It notes its process, and copies the file to `got`.
    void setSlowReader(std::string_view setting, int exitCode) {
        set("QUELMAR", setting,
            makeProgram("reader",
                        text::concat("echo $$ > ", readerProcess().string(), "; sleep 3; ",
                                     copyWhole((home.root() / "got").string()), "; exit ", std::to_string(exitCode))));
    }

    // The script writes its process number here before it sleeps, so the file serves twice: its
    // existence tells that the reader has started, and its content tells which process to look
    // for.
    std::filesystem::path readerProcess() const { return home.root() / "reader-process"; }

    /// Its key comes a second after the reader started, while it is still slow to read.
    void pressWhileTheReaderStarts() {
        // The script sleeps 3 seconds after it notes its process, so a key sent 1 second after the
        // note is seen falls while about 2 seconds of sleep remain. A failed ASSERT here leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(eventually([&] { return home.files().exists(readerProcess().string()); }));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        press("x");
    }

    /// Once it has ended, our program has taken note of it.
    void expectTheReaderReaped() {
        // The echo ends its line with a newline. Untrimmed, the path would name no entry of /proc
        // and the check would pass at once. An ended child keeps its entry there until its parent
        // waits for it.
        const auto process = std::string(text::trim(home.read(readerProcess().string())));
        EXPECT_TRUE(eventually([&] { return !std::filesystem::exists("/proc/" + process); }))
            << "the reader is left a zombie";
    }

    // Raw strings keep the backslashes of these DOS paths. The tests join file names to them with
    // platform::joinPath and hand them to `home` in this form.
    static constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
    static constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";
};

TEST_F(OutsidePrograms, AReaderThatCannotStartLeavesTheLetterUnreadAndIsTheOnlyFailureSaid) {
    set("QUELMAR", "LEITOR", "/programa/que/nao/existe");
    home.write(platform::joinPath(inbox, "a.QEL"), "From: Bia <bia@x.br>\r\nSubject: Festa\r\n\r\nOi\r\n");
    start();
    answer("Qual sua opção?", "f");
    answer("Bia                           Festa", "Return");
    see("Não consegui abrir o programa");
    // Looked at only after the failure text has appeared, so the absence is judged on a screen
    // that already reports the outcome.
    EXPECT_THAT(screen(), Not(HasSubstr("carta sumiu")));
    press("Escape");
    see("Folheamento terminado");
    // ElementsAre wants the exact list, so a renamed letter or an extra file in the inbox fails
    // too.
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, AReaderThatEndsWithAFailureCodeIsSaidAndLeavesTheLetterUnread) {
    // The script touches this file before it exits with 4, which tells a reader that ran and
    // failed from one that never started.
    const auto ran = home.root() / "ran";
    set("QUELMAR", "LEITOR", makeProgram("reader", text::concat("touch ", ran.string(), "; exit 4")));
    home.write(platform::joinPath(inbox, "a.QEL"), "From: Bia <bia@x.br>\r\nSubject: Festa\r\n\r\nOi\r\n");
    // A letter of two parts, split by the boundary "b": a plain text and an image. Opening it
    // leads to the question of which part, so the failure is tested on that path as well as on the
    // plain letter.
    home.write(platform::joinPath(inbox, "b.QEL"),
               "From: Caio <caio@x.br>\r\nSubject: Fotos\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
               "--b\r\nContent-Type: text/plain\r\n\r\nOi\r\n--b\r\nContent-Type: image/png; name=a.png\r\n\r\nPNG\r\n"
               "--b--\r\n");
    start();
    answer("Qual sua opção?", "f");
    answer("Bia                           Festa", "Return");
    see("O programa terminou com erro");
    EXPECT_TRUE(std::filesystem::exists(ran));
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL", "b.QEL"));

    // Without this removal the marker of the first run would satisfy the wait for the second.
    std::filesystem::remove(ran);
    press("Down");
    answer("Caio                          Fotos", "Return");
    answer("Qual a parte desejada?", "Return");
    // The new marker proves that the reader ran again before the failure text is looked for, since
    // that same text was already shown for the first letter.
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(ran); }));
    see("O programa terminou com erro");
    press("Escape");
    see("Caio                          Fotos");
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL", "b.QEL"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, AReaderSlowToStartGetsItsFileAndTheLetterIsMarkedReadWhenItEndsWell) {
    setSlowReader("LEITOR", 0);
    home.write(platform::joinPath(inbox, "a.QEL"), "From: Bia <bia@x.br>\r\nSubject: Festa\r\n\r\nOi\r\n");
    start();
    answer("Qual sua opção?", "f");
    answer("Bia                           Festa", "Return");
    pressWhileTheReaderStarts();
    EXPECT_THAT(awaitFile((home.root() / "got").string()), HasSubstr("Oi"));
    // The reader exits with 0 only after its sleep and its copy, so the new name is polled for
    // rather than expected at once.
    EXPECT_TRUE(eventually([&] { return home.list(inbox) == std::vector<std::string>{"aM.qel"}; }))
        << "the read mark waits for the reader's end";
    expectTheReaderReaped();
    EXPECT_THAT(screen(), Not(HasSubstr("terminou com erro")));
    // The first copy must go, or the next awaitFile could be met by it without the reader having
    // run again.
    std::filesystem::remove(home.root() / "got");
    press("Return"); // The list knows the letter by its new name.
    EXPECT_THAT(awaitFile((home.root() / "got").string()), HasSubstr("Oi"));
    EXPECT_THAT(screen(), Not(HasSubstr("carta sumiu")));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, AnHtmlReaderSlowToStartThatFailsIsHeardWhenItEndsAndLeavesTheLetterUnread) {
    // The script copies its file first and exits with 4 afterwards, so the test can require both
    // that the content arrived and that the failure is reported.
    setSlowReader("LEITORHTML", 4);
    home.write(platform::joinPath(inbox, "b.QEL"),
               "From: Caio <caio@x.br>\r\nSubject: Fotos\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
               "--b\r\nContent-Type: text/html\r\n\r\n<p>Oi</p>\r\n--b\r\nContent-Type: image/png; name=a.png\r\n\r\n"
               "PNG\r\n--b--\r\n");
    start();
    answer("Qual sua opção?", "f");
    answer("Caio                          Fotos", "Return");
    answer("Qual a parte desejada?", "Return");
    pressWhileTheReaderStarts();
    EXPECT_THAT(awaitFile((home.root() / "got").string()), HasSubstr("Oi"));
    see("O programa terminou com erro"); // with no key after the reader's end
    expectTheReaderReaped();
    press("Escape");
    see("Caio                          Fotos");
    EXPECT_THAT(home.list(inbox), ElementsAre("b.QEL"));
    // Checked after the reader has been reaped, because the file has to exist for as long as the
    // reader may still open it.
    EXPECT_FALSE(home.files().exists(platform::joinPath(inbox, "$.html"))) << "the scratch file outlives its reader";
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, ALetterLeftOpenInTheEditorIsReadAndMarkedOnlyOnceTheEditorHasSavedIt) {
    // Two files hold the editor at a gate: it creates `started`, then loops until `go` exists, and
    // only then overwrites the letter. The test thus decides when the save happens. The raw string
    // passes \r\n on as written, for the shell's printf to turn into line ends.
    const auto started = home.root() / "started";
    const auto go = home.root() / "go";
    set("QUELMAR", "EDITOR",
        makeProgram("editor",
                    text::concat("touch ", started.string(), "; while [ ! -e ", go.string(),
                                 R"( ]; do sleep 0.1; done; printf 'Subject: Editada\r\n\r\nTexto\r\n' > "$1")")));
    const auto got = (home.root() / "got").string();
    set("QUELMAR", "LEITOR", makeProgram("reader", copyWhole(got)));
    home.write(platform::joinPath(inbox, "a.QEL"), "From: Bia <bia@x.br>\r\nSubject: Festa\r\n\r\nOi\r\n");
    start();
    answer("Qual sua opção?", "f");
    answer("Bia                           Festa", "o");
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(started); }));
    press("Down"); // Back in our window, while the editor runs.
    answer("O editor ainda está aberto", "Down");
    // Asks to read the letter while the editor still holds it; the reader's copy must appear only
    // after the gate opens.
    press("Return");
    // That something does not happen cannot be polled for, so a fixed wait gives a premature
    // rename or read the time to show itself.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL")) << "renamed under the editor";
    EXPECT_FALSE(std::filesystem::exists(got)) << "read before the editor saved it";

    // An empty file is enough, as the script tests only that it exists.
    home.write(go.string(), "");
    // "Texto" is in the editor's version alone; the letter as first written said "Oi".
    EXPECT_THAT(awaitFile(got), HasSubstr("Texto"));
    ASSERT_TRUE(eventually([&] { return home.list(inbox) == std::vector<std::string>{"aM.qel"}; }));
    EXPECT_THAT(home.read(platform::joinPath(inbox, "aM.qel")), HasSubstr("Editada"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, ALetterIsClosedOnlyWithWhatItsEditorSaves) {
    // The same gate as in the test above, but this editor appends to the letter, so "Texto" is in
    // no file until `go` exists.
    const auto started = home.root() / "started";
    const auto go = home.root() / "go";
    set("QUELMAR", "EDITOR",
        makeProgram("editor", text::concat("touch ", started.string(), "; while [ ! -e ", go.string(),
                                           R"( ]; do sleep 0.1; done; printf 'Texto\n' >> "$1")")));
    startNewLetterInTheEditor();
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(started); }));
    press("x"); // Back in our window, while the editor runs.
    answer("O editor ainda está aberto", "x");
    // Return is given before the gate opens. A prepared letter that holds "Texto" therefore shows
    // that the closing waited for the save.
    answer("Tecle ENTER para fechar a carta", "Return");
    home.write(go.string(), "");
    see("Carta preparada para envio");
    ASSERT_TRUE(eventually([&] { return home.list(outbox).size() == 1; })) << "the text is erased once it is in";
    const auto prepared = home.list(outbox);
    // An ASSERT, since prepared.front() below needs the list to have an element.
    ASSERT_THAT(prepared, ElementsAre(::testing::EndsWith(".CPR")));
    EXPECT_THAT(home.read(platform::joinPath(outbox, prepared.front())), HasSubstr("Texto"));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(OutsidePrograms, WhatIsTypedBeforeTheEditorComesForwardIsNoCommand) {
    // The editor changes nothing and just lasts 8 seconds between its two markers. Five letters at
    // 200 ms each take about one second, so they are typed well before it ends.
    const auto started = home.root() / "started";
    const auto ended = home.root() / "ended";
    set("QUELMAR", "EDITOR",
        makeProgram("editor", text::concat("touch ", started.string(), "; sleep 8; touch ", ended.string())));
    startNewLetterInTheEditor();
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(started); }));
    run({"xdotool", "type", "--delay", "200", "jumbi"}); // no letter of it is a command of the letter
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(ended); }));
    see("Tecle ENTER para fechar a carta");
    // Had a typed letter been kept and taken as a choice, the menu would have refused it with this
    // text once the editor had ended.
    EXPECT_THAT(screen(), Not(HasSubstr("Opção inválida")));
    press("Return");
    see("Carta preparada para envio");
    ASSERT_TRUE(eventually([&] { return home.list(outbox).size() == 1; })) << "the text is erased once it is in";
    EXPECT_THAT(home.list(outbox), ElementsAre(::testing::EndsWith(".CPR")));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

} // namespace
} // namespace quelmar::test
