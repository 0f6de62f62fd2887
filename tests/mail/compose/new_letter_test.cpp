/*
 * Composes new letters through the same questions and options that a user meets, and checks the
 * prepared letter, the messages heard and the files left behind. A test first queues its keys on
 * the fake desktop, with any check to be made halfway placed among them, and then calls
 * composeLetter, which uses them up. The letter is then taken from the outbox and mostly read back
 * by Python, so that the mail code does not judge its own output. Editor, clock and disk are
 * simulated, and a test changes their behaviour by replacing a hook or holding a FullDisk.
 */
#include "mail/browse/browse_loop.h"
#include "mail/compose/compose.h"
#include "mail/main_menu/main_program.h"
#include "tests/mail/compose/compose_fixture.h"
#include "tests/support/full_disk.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using namespace testing;
using namespace std::chrono_literals;

constexpr Key enter = Key::Enter;

class NewLetterTest : public test::ComposeFixture {
protected:
    /// The keys from the first question to the options.
    void begin(std::string_view recipient = "bia@x") { desktop.type(recipient, enter, "Oi", enter, enter, enter); }

    // The keys must be queued before this call. begin() stops at the options, so a test that uses
    // it adds its own option keys and the Enter that closes the letter.
    test::ReadBack compose() {
        composeLetter(client());
        return test::readBack(takePrepared());
    }
};

TEST_F(NewLetterTest, GoesFromTheCommandLineToAPreparedFile) {
    set("ASSINATURA", "c:/assinatura.txt");
    set("AVISACARTAS", "NAO");
    home.write("c:/assinatura.txt", "Abraço, Ana"_l1);
    // Stored as foto.JPG but attached as foto.jpg, so the file is found whatever the case and the
    // part bears the name as typed. The bytes are not valid UTF-8 and end in a bare line feed,
    // which shows that an attachment is carried without any change of text or line ends.
    home.write("foto.JPG", "\xFF\xD8\n");
    desktop.type('s', "Ação"_l1, enter, enter, enter, 's');
    desktop.type('a', "falta.pdf", enter, 's', "foto.jpg", enter, Key::F2, 'n', 'n', enter, Key::CtrlX);
    // The envelope expected below holds bia@x alone: the comment in parentheses is part of what is
    // shown, not of the address.
    EXPECT_THROW(runMainProgram(client(), {.recipient = "bia@x (Bia)"}), runtime::ProgramEnd);
    EXPECT_THAT(desktop.heard(), AllOf(HasSubstr("Enviando para |bia@x (Bia)"), says(Message::QZATAINV),
                                       says(Message::QZTIPMIM), says(Message::QZCARPRP)));

    const auto letter = test::readBack(takePrepared());
    EXPECT_THAT(letter.envelope, ElementsAre("bia@x"));
    EXPECT_EQ(letter.subject, "Ação");
    EXPECT_EQ(letter.text, "Olá!\nAbraço, Ana");
    EXPECT_THAT(letter.partNames, ElementsAre("image/jpeg foto.jpg"));
    EXPECT_THAT(letter.partBytes, ElementsAre("\xFF\xD8\n"));
}

TEST_F(NewLetterTest, KeysTypedForAnEditorThatHasNotComeForwardAreNotTakenAsAnswers) {
    std::optional<std::chrono::milliseconds> editorEnds;
    // The fixture's own hook is kept and called from the new one, so the editor still does its
    // usual work while the test notes when it ends.
    const auto onStart = desktop.onStart;
    desktop.onStart = [&](const test::FakeDesktop::Command& command) {
        editorEnds = desktop.elapsed() + 20s;
        return onStart(command);
    };
    // Before the editor has started there is no end time, and the first operand keeps the empty
    // optional from being read.
    desktop.isProgramRunning = [&] { return editorEnds && desktop.elapsed() < *editorEnds; };
    begin();
    desktop.interruptWhen([&] { return editorEnds.has_value(); }, 'l');
    // These letters choose options elsewhere in these tests. Taken as answers they would lead to
    // the messages that are ruled out below, so they must come well within the editor's 20
    // seconds.
    for (const char key : std::string_view("ocd"))
        desktop.interruptAfter(200ms, key);
    desktop.type(enter);
    EXPECT_EQ(compose().text, "Olá!\n");
    EXPECT_THAT(desktop.heard(),
                AllOf(says(Message::QZENTFEC), Not(says(Message::QZDELICA)), Not(says(Message::QZOPVINV))));
}

TEST_F(NewLetterTest, IsClosedOnlyOnceAnEditorLeftOpenHasSavedAndTheSignatureGoesAfterWhatItSaved) {
    set("ASSINATURA", "c:/assinatura.txt");
    home.write("c:/assinatura.txt", "Ana");
    std::optional<std::chrono::milliseconds> editorEnds;
    // Here the fixture's hook is not called. Starting the editor only records the file, the last
    // argument of the command, and the file stays unwritten until the editor ends.
    desktop.onStart = [&](const test::FakeDesktop::Command& command) {
        edited = command.back();
        editorEnds = desktop.elapsed() + 30s;
        return Result<>{};
    };
    bool hasSaved = false;
    desktop.isProgramRunning = [&] { // The editor saves its text as it ends.
        if (!editorEnds || desktop.elapsed() < *editorEnds)
            return editorEnds.has_value();
        // The program may ask again after the editor's end. The exchange lets only the first such
        // call write, since a second would overwrite whatever had been added to the file by then.
        if (!std::exchange(hasSaved, true))
            home.write(edited, typed);
        return false;
    };
    begin();
    desktop.interruptWhen([&] { return editorEnds.has_value(); }, 'l'); // back in our window
    desktop.interruptAfter(3s, 'x');                                    // not waiting for the editor
    // The program looks for the editor's end while it waits, so a key typed then must come before that end.
    desktop.interruptAfter(5s, 's');
    // Even added together the three delays make 3 + 5 + 5 = 13 seconds, so this Enter comes before
    // the editor's end at 30 and the closing has to wait for the save.
    desktop.interruptAfter(5s, enter);
    // The signature file has no line feed at its end, but the text of a letter with a single part
    // reads back with one: the line end before the closing dot counts as text. With attachments,
    // that line end belongs to the boundary instead, as in the first test.
    EXPECT_EQ(compose().text, "Olá!\nAna\n");
    const auto heard = desktop.heard();
    const auto stillOpen = getMessageText(Message::QZEDIABE);
    // First and last place differ only if the message is there at least twice. If it were missing,
    // both would be npos and the check would fail as well.
    EXPECT_NE(heard.find(stillOpen), heard.rfind(stillOpen)) << "said again when the letter is closed";
}

TEST_F(NewLetterTest, AsksUntilThereIsOneConfirmedRecipient) {
    // Each wrong answer leads back to the question: first two addresses at once, then a starred
    // name that is not in the address book, then an entry picked from the book but refused with n.
    // Ctrl+Y clears the field before the next try.
    desktop.type("a@x, b@x", enter, "*nada", enter, Key::CtrlY, Key::Down, Key::Down, enter, 'n', Key::CtrlY);
    desktop.type("*bia", enter, 's', enter, enter, enter, enter);
    EXPECT_THAT(compose().to, ElementsAre("Reis, Bia <bia@x>"));
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZSOUMDS), says(Message::QZAPEINV), HasSubstr("caio@x")));
}

TEST_F(NewLetterTest, ANameSavedFromALetterKeepsItsWordsInTheBookAndInWhatIsSentFromIt) {
    constexpr std::string_view book = R"(c:\zelvin\apelidos.ini)";
    // Written in Latin-1 but expected back in UTF-8: the names saved below have no Latin-1 form,
    // so the whole book changes its encoding and the old entry must come through intact.
    home.write(book, "[APELIDOS]\r\nzé=\"José Luz\" <ze@x.br>\r\n"_l1);
    home.write(platform::joinPath(inbox, "a.QEL"),
               "From: =?UTF-8?Q?Bia_=F0=9F=8C=B8?= <bia@x.br>\r\nTo: eu@x\r\nSubject: um\r\n\r\nOi\r\n");
    home.write(platform::joinPath(inbox, "b.QEL"),
               "From: =?UTF-8?B?0JjQstCw0L0g0J/QtdGC0YDQvtCy?= <ivan@x.ru>\r\nTo: eu@x\r\nSubject: dois\r\n\r\n");
    desktop.type('s', Key::CtrlY, "bia", enter, Key::Down, 's', Key::CtrlY, "ivan", enter, Key::Esc);
    browseLetters(client(), {LetterKind::Received});
    EXPECT_EQ(home.read(book), "[APELIDOS]\r\nzé=\"José Luz\" <ze@x.br>\r\nbia=\"Bia 🌸\" <bia@x.br>\r\n"
                               "ivan=\"Иван Петров\" <ivan@x.ru>\r\n");

    desktop.type("*bia", enter, 's', "Oi", enter, enter, enter, 'c', Key::Down);
    desktop.then(
        [this] { EXPECT_THAT(screenText(), HasSubstr("ivan            = ???? ??????          < ivan@x.ru")); });
    desktop.type('i', enter, enter, enter);
    const auto letter = compose();
    EXPECT_THAT(letter.to, ElementsAre("Bia 🌸 <bia@x.br>"));
    EXPECT_THAT(letter.cc, ElementsAre("Иван Петров <ivan@x.ru>"));
    EXPECT_THAT(desktop.heard(), HasSubstr("Enviando para |Bia ? <bia@x.br>"));
}

TEST_F(NewLetterTest, EscInTheAddressBookAsksForTheRecipientAgain) {
    // Esc closes only the address book. At the question itself it would give up the whole letter,
    // as LeavesNothingWhenGivenUp expects.
    desktop.type(Key::Down, Key::Esc);
    begin();
    desktop.type(enter);
    EXPECT_THAT(compose().to, ElementsAre("<bia@x>"));
}

TEST_F(NewLetterTest, IsNotClosedWithoutAnAddress) {
    begin("");
    desktop.type(enter, "\"Bia\" bia@x", enter, 'o', "caio@x", enter, enter, enter, Key::Esc, enter);
    composeLetter(client());
    const auto letter = takePrepared();
    EXPECT_THAT(desktop.heard(), ContainsRegex("Carta sem destinat.*Carta sem destinat"));
    // A blind copy is enough to close the letter. Its address stands in the envelope only, and the
    // To field holds an empty group, from which readBack gets no addresses.
    EXPECT_THAT(letter,
                AllOf(HasSubstr(">\r\nRCPT TO:<caio@x>\r\nDATA"), HasSubstr("\r\nTo: Undisclosed-Recipients:;\r\n")));
    EXPECT_THAT(test::readBack(letter).to, ElementsAre());
}

TEST_F(NewLetterTest, OptionsChangeTheLetter) {
    begin();
    desktop.type(Key::F1);
    desktop.then([&] { EXPECT_THAT(screenText(), says(Message::QZAJEN09)); });
    // Esc drops what was typed into a field, so the subject stays at Novo and the recipient at
    // caio@x.
    desktop.type('x', 's', "Novo", enter, 's', "Perdido", Key::Esc, 'd', "caio@x", enter);
    desktop.type('d', "perdido", Key::Esc, Key::Esc, 'n', 'p', Key::Down, Key::End, Key::Up, Key::Up, Key::Up, enter);
    desktop.type(enter);
    const auto letter = compose();
    EXPECT_THAT(desktop.heard(), says(Message::QZOPVINV));
    EXPECT_EQ(letter.subject, "Novo");
    EXPECT_EQ(letter.text, "Olá!\nOlá!\n");
    EXPECT_THAT(letter.envelope, ElementsAre("caio@x", "ana@exemplo.br"));

    // This letter does not choose the personal copy, but it still goes to the user's own address
    // because the earlier choice outlives its letter.
    begin();
    desktop.type(enter);
    EXPECT_THAT(compose().envelope, ElementsAre("bia@x", "ana@exemplo.br")) << "the personal copy lasts";
}

TEST_F(NewLetterTest, LeavesNothingWhenGivenUp) {
    const auto expectNothing = [&](Message said) {
        composeLetter(client());
        // Takes the messages away as it checks them, so that one from an earlier round cannot
        // satisfy a later one.
        EXPECT_THAT(desktop.takeHeard(), says(said));
        EXPECT_THAT(home.list(outbox), IsEmpty());
    };
    for (int answered = 0; answered < 4; ++answered) {
        // Gives up at each question in turn: with answered at 2, two Enters pass the first two
        // questions and Esc meets the third.
        desktop.type(std::string(answered, '\r'), Key::Esc);
        expectNothing(Message::QZDESIST);
    }
    // The second string is Esc followed by s. The escape ends there because s is no hexadecimal
    // digit; a letter from a to f would be read as part of it.
    for (const auto* keys : {"n", "\x1Bs"}) {
        begin();
        desktop.type(keys);
        expectNothing(Message::QZCANCEL);
    }
}

TEST_F(NewLetterTest, FindsTheUsersTextFileAndLeavesItAlone) {
    set("ASSINATURA", "c:/assinatura.txt");
    home.write("c:/assinatura.txt", "Ana\n");
    const auto inTemporary = platform::joinPath(home.files().temporaryDirectory(), "nota.txt");
    // A name without an extension is tried with .txt, but semponto exists just as typed and is
    // taken so. The file in the temporary directory must survive too, although the program clears
    // its own files there.
    for (const auto& [name, path] : CasesOf<std::string, std::string>{
             {"carta", "carta.txt"}, {"semponto", "semponto"}, {inTemporary, inTemporary}, {"c:/b", "c:/b.txt"}}) {
        home.write(path, name);
        desktop.type("bia@x", enter, enter, name, enter, enter, name == "carta" ? 's' : 'n', enter);
        // Only the first case takes the signature, which has to start on a new line although the
        // user's text ends without one. The file itself must not gain it.
        EXPECT_EQ(compose().text, name + (name == "carta" ? "\nAna\n" : "\n"));
        EXPECT_EQ(home.read(path), name);
    }
    EXPECT_THAT(desktop.started, IsEmpty());
}

TEST_F(NewLetterTest, TabAtTheTextFileQuestionOpensTheFileChooser) {
    home.write("c:/textos/nota.txt", "nota");
    desktop.type("bia@x", enter, enter, "c:/textos", Key::Tab, enter, enter, enter);
    EXPECT_EQ(compose().text, "nota\n");
    EXPECT_THAT(desktop.takeHeard(), HasSubstr("nota.txt"));
}

TEST_F(NewLetterTest, KeepsTheTypedTextWhenTheLetterCannotBeWritten) {
    std::optional<test::FullDisk> disk;
    begin();
    // The disk fills only once the text has been edited, so the failure strikes the writing of the
    // letter and not that of the text.
    desktop.then([&] { disk.emplace(100); });
    desktop.type(enter);
    composeLetter(client());
    disk.reset();
    EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZNAOMAN), says(Message::QZTXTGUA), EndsWith("$.$")));
    EXPECT_THAT(home.list(outbox), ElementsAre("$.$"));

    // The letter in between clears the offered text file with Ctrl+Y. The one after it accepts the
    // offer with a plain Enter and must still get the text kept from the failure.
    desktop.type("caio@x", enter, enter, Key::CtrlY, enter, 'n');
    composeLetter(client());
    desktop.type("bia@x", enter, enter, enter, 'n', enter);
    EXPECT_EQ(compose().text, "Olá!\n") << "another letter came between";
}

TEST_F(NewLetterTest, SaysWhichAttachmentsAreLeftOut) {
    home.write("a.pdf", "a");
    home.write("sumiu.pdf", "b");
    begin();
    desktop.type('a', "sumiu.pdf", enter, "ss");
    // With sumiu.pdf as the first, these 29 bring the letter to 30 attachments, and the one typed
    // after the loop is refused as the 31st.
    for (int i = 2; i <= 30; ++i)
        desktop.type("a.pdf", enter, "ss");
    desktop.type("a.pdf", enter);
    // Removed after it was accepted but before the letter is written, which leaves 30 - 1 = 29
    // parts.
    desktop.then([&] { EXPECT_TRUE(home.files().remove("sumiu.pdf")); });
    desktop.type(enter);
    EXPECT_THAT(compose().partNames, SizeIs(29));
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZLIMATA), ContainsRegex("Erro de leitura.*/sumiu.pdf")));
}

} // namespace
} // namespace quelmar::mail
