/*
 * Runs the letter browser on scripted input and checks what it speaks, what it draws and which
 * files it leaves behind. Keys, expectations and callbacks are queued first, in the order they
 * must happen, and are played when browse() or a mail:: function starts reading input, so a
 * callback placed between two keys sees the state between them. Statements after that call see the
 * final state. File names carry meaning throughout: an M before the extension marks a letter as
 * read, so many tests end by listing the folder. The order of the queue is therefore part of each
 * test, and moving a line changes what is tested.
 */
#include "mail/browse/delete_letters.h"
#include "tests/mail/browse/browse_fixture.h"
#include "tests/support/servers/fake_servers.h"

namespace quelmar::test {
namespace {

using Browsing = BrowseFixture;
using testing::AllOf;
using testing::EndsWith;

TEST_F(Browsing, ListsTheLettersInTheOrderOfArrival) {
    // The names run backwards from z to w, so a list sorted by file name would show these letters
    // in the opposite order to the one expected below.
    add("z.QEL", letter("\"Ana Paz\" <ana@x>", "=?utf-8?q?ol=C3=A1?="));
    add("y.QEL", letter("<beto@x>", "\"dois\""));
    add("x.QEL", "");
    // The explicit length 5 is needed because the bytes start with a zero: built from the literal
    // alone, the string would be empty and repeat the case of x.QEL.
    add("w.QEL", std::string("\0\x01\xff\n\x1b", 5));
    desktop.then([&] {
        EXPECT_EQ(text::trim(row(1)), "Folheamento de cartas recebidas - 4 Cartas");
        EXPECT_EQ(row(3), "Ana Paz                       olá"_l1);
        EXPECT_EQ(row(4), "beto@x                        dois");
        EXPECT_EQ(row(5), "NULO                          NULO");
        // An empty file and one of stray bytes both get the row of a letter without sender or
        // subject; neither is dropped from the list, which still counts 4.
        EXPECT_EQ(row(6), row(5));
    });
    browse();
    // Only the current letter is spoken on entry, as its sender and decoded subject, so the other
    // three rows must not be heard here.
    EXPECT_EQ(desktop.heard(), "Recebidas|4|Cartas|Ana Paz olá|Folheamento terminado"_l1);
}

TEST_F(Browsing, TheLetterThatArrivedLastIsListedPastTenThousand) {
    // All names share one time stamp and differ in the number after E. Compared as plain text,
    // 10049 sorts before 9999 because 1 comes before 9, so End would then land on the wrong
    // letter.
    constexpr int count = 10'050;
    for (int number = 0; number < count - 1; ++number)
        add(text::concat("20240105H142233E", std::to_string(number), ".QEL"), "");
    // Only this letter has a sender and subject. The others are empty files, so the spoken ending
    // can't come from a neighbour.
    add(text::concat("20240105H142233E", std::to_string(count - 1), ".QEL"), letter("ana@x", "a mais nova"));
    desktop.type(Key::End);
    expectHeard(AllOf(HasSubstr("Recebidas|10050|Cartas|"), EndsWith("|ana@x a mais nova")));
    browse();
}

TEST_F(Browsing, EachSpeakingKeySaysItsFacts) {
    // This text is 149 bytes long, 106 up to the end of the Date line and 43 for the rest, which
    // is the size D must speak. The total of 194 adds the 45 bytes of b.QEL, so changing any
    // header here changes both numbers.
    add("a.QEL", "Delivered-To: eu@x\nFrom: Bo <b@x>\nTo: Eu <eu@x>, c@x\nSubject: Re: oi\n"
                 "Date: Mon, 8 Jan 2024 14:22:33 -0300\nContent-Type: multipart/mixed; boundary=b\n\n");
    add("b.QEL", letter("c@x", "dois"));
    // The keys are played one after another in a single browse, so a case starts from whatever the
    // cases above it left behind. Keep that in mind when adding or reordering rows.
    const CasesOf<Key, std::string_view> cases = {
        {'n', "a.QEL|Bo Re:  oi"},
        {Key::CtrlN, "1|Bo"},
        {'q', "1|de|2|Bo"},
        {Key::CtrlQ, "0|selecionado|de|2"},
        {'d', "Tamanho |149 |"},
        {Key::CtrlD, " total |194 "},
        {'f', " De |Bo <b@x>|1| Para |Eu <eu@x"},
        {Key::CtrlF, " Para |Eu <eu@x>|1"},
        {Key::CtrlBackslash, " Para |<E>|<u>"},
        {Key::Left, "1| Para |Eu|Re:  oi|Contém arquivos inclusos"_l1},
        {Key::Right, "Re:  oi|Contém arquivos inclusos|a.QEL"_l1},
        {'i', "Enviada por |Bo <b@x>|Data de envio: |Segunda, 8 de Janeiro de 2024 14:22|Data de chegada: "},
        {Key::F11, "Com original"},
        {'_', "Opção inválida"_l1},
    };
    // Drops what was spoken on entry, which also names the sender and could satisfy the first case
    // by itself.
    forgetHeard();
    for (const auto& [key, heard] : cases) {
        desktop.type(key);
        expectHeard(HasSubstr(std::string(heard)));
    }
    browse();
}

TEST_F(Browsing, TheMenuAndTheHelpOfferTheCommandsOfEachKind) {
    const std::tuple<LetterKind, std::string_view, std::string_view, int> cases[] = {
        {LetterKind::Received, "a.QEL", "L R Ctrl+E S A C T ESC Tecle ", 29},
        {LetterKind::Prepared, "a.CPR", "L E S A I C O ESC Tecle ", 24},
        {LetterKind::Transmitted, "a.ENV", "L S A I C O ESC Tecle ", 24},
    };
    for (const auto& [kind, name, helped, menuRows] : cases) {
        add(name, letter("a@x", "oi"), client().folderOf(kind));
        // Opening the menu and leaving it with Esc must not disturb the browse; the help and the
        // second opening of the menu below depend on that.
        desktop.type(Key::F9, Key::Esc);
        forgetHeard();
        desktop.type(Key::F1);
        desktop.then([this, expected = helped] {
            std::string keys;
            const auto heard = desktop.takeHeard();
            const auto lines = text::split(heard, '|');
            // The first and last pieces of the help are skipped. From each other piece the text up
            // to its first space is kept, so a line starting with "L " adds "L ". A piece without
            // a space adds nothing, because npos + 1 wraps to 0.
            for (std::size_t line = 1; line + 1 < lines.size(); ++line)
                keys += lines[line].substr(0, lines[line].find(' ') + 1);
            EXPECT_EQ(keys, expected);
        });
        desktop.type(Key::F9);
        // The menu opens on row 1, so reaching row 29 takes 28 steps. A row added to or removed
        // from the menu makes Enter run another command or none.
        for (int row = 1; row < menuRows; ++row)
            desktop.type(Key::Down);
        desktop.type(Key::Enter);
        // The last menu row ends the browse by itself, which is why the browser is called directly
        // here.
        mail::browseLetters(client(), {kind});
        EXPECT_THAT(desktop.heard(), EndsWith("ESC - Terminar folheamento|Folheamento terminado"));
    }
}

TEST_F(Browsing, TheMenusRowsDoWhatTheySay) {
    // From and Reply-To differ so that rows 2 and 3, which answer one or the other, can be told
    // apart.
    add("a.QEL", "From: de@x\nReply-To: resposta@x\nSubject: oi\n\n");
    const CasesOf<int, std::string_view> cases = {
        {2, "de@x"},
        {3, "resposta@x"},
        {4, mail::getMessageText(Message::QZENDDST)},
        {5, mail::getMessageText(Message::QZENDDST)},
        {17, "Informe o número da carta|"_l1},
        {19, mail::getMessageText(Message::QZINFNCA)},
        {22, mail::getMessageText(Message::QZEDIAPE)},
        {25, mail::getMessageText(Message::QZQUAFOL)},
    };
    for (const auto& [place, heard] : cases) {
        desktop.type(Key::F9);
        for (int row = 1; row < place; ++row)
            desktop.type(Key::Down);
        // Moving down the menu speaks each row passed, so that is dropped to leave only what Enter
        // causes.
        forgetHeard();
        desktop.type(Key::Enter);
        // The added bar lets an expected text that ends in a bar match even when it is the last
        // thing spoken. The text is copied into the callback because the loop variables are gone
        // when it runs.
        desktop.then(
            [this, expected = std::string(heard)] { EXPECT_THAT(desktop.heard() + "|", HasSubstr(expected)); });
        // Leaves whatever the chosen row opened, so that the next F9 is read by the list and not
        // by a prompt.
        desktop.type(Key::Esc);
    }
    browse();
}

TEST_F(Browsing, OnlyALetterThatWasOpenedIsMarkedAsRead) {
    addThreeLetters();
    desktop.type(Key::Enter);
    expectHeard(EndsWith("Ana Paz| um"));
    desktop.type(Key::Down, 'l', Key::Down);
    // c.QEL is emptied while it is the current letter, so Ctrl+Enter can't read it. It must start
    // no program and keep its unread name.
    desktop.then([&] { home.write(inInbox("c.QEL"), ""); });
    desktop.type(Key::CtrlEnter);
    expectHeard(says(Message::QZERRLEI));
    browse();
    EXPECT_EQ(desktop.started.size(), 2);
    // Opening a.QEL renamed it to aM.qel, bM.qel was already marked and must not get a second M,
    // and the failed c.QEL is unchanged.
    EXPECT_THAT(home.list(inbox), ElementsAre("aM.qel", "bM.qel", "c.QEL"));
}

TEST_F(Browsing, ALetterEditedAsAFileIsListedAnew) {
    addThreeLetters();
    // Plays the part of the editor: the last argument of the started command is the file to edit,
    // and it gets a new subject before the browser goes on.
    desktop.onStart = [&](const auto& command) {
        return home.files().writeFile(command.back(), letter("a@x", "novo"));
    };
    desktop.type('o');
    expectListed("novo,dois,tres");
    desktop.type('p');
    expectHeard(testing::ContainsRegex("Subject +: novo"));
    desktop.type(Key::Esc);
    browse();
}

TEST_F(Browsing, GoesToALetterByNumberOrFileName) {
    addThreeLetters();
    desktop.type("g3", Key::Enter);
    expectHeard(EndsWith("cris@x tres"));
    // With three letters there is no number 4, so the browser beeps and speaks the third one.
    desktop.type("g4", Key::Enter);
    expectHeard(EndsWith("<beep>|cris@x tres"));
    desktop.type(Key::CtrlG, "bM", Key::Enter);
    expectHeard(EndsWith("Achei|<beep>|bM.qel|Beto dois"));
    browse();
}

TEST_F(Browsing, AFileNameIsSpokenInLatin1AndLookAlikesAreBothFoundAndKeepTheirNames) {
    // The first name holds a dash outside Latin-1, written as an escape. Spoken, it becomes a
    // plain hyphen and sounds exactly like the second name, so the subjects um and dois are what
    // tell them apart.
    add("festa#U{2013}junho.QEL", letter("a@x", "um"));
    add("festa-junho.QEL", letter("a@x", "dois"));
    add("outra.QEL", letter("a@x", "tres"));
    desktop.type('n');
    expectHeard(EndsWith("|festa-junho.QEL|a@x um"));
    desktop.type('i');
    expectHeard(AllOf(HasSubstr("|festa-junho.QEL"), Not(HasSubstr("#U{"))));
    // The search starts after the current letter, so it finds dois first. The second search goes
    // on past outra.QEL, wraps round to the start and finds um.
    desktop.type(Key::CtrlG, "festa-", Key::Enter);
    expectHeard(EndsWith("Achei|<beep>|festa-junho.QEL|a@x dois"));
    desktop.type(Key::CtrlG, "festa-", Key::Enter);
    expectHeard(EndsWith("Achei|<beep>|festa-junho.QEL|a@x um"));
    desktop.type(Key::Enter);
    browse();
    // Reading adds the M to the real name. Had the spoken form been used for the rename, the
    // escape would be lost and the other letter could have been hit.
    EXPECT_THAT(home.list(inbox), ElementsAre("festa#U{2013}junhoM.qel", "festa-junho.QEL", "outra.QEL"));
}

TEST_F(Browsing, SortsKeepTheMarksAndStartAtTheFirstLetter) {
    addThreeLetters();
    desktop.type(' ', Key::F3, Key::F1, 'a');
    expectListed("dois,tres,um");
    expectHeard(AllOf(says(Message::QZAJOR05), says(Message::QZORDASS), EndsWith("3|Cartas|Beto dois")));
    // The letter um was marked while it stood first. The sort by subject moved it to the end, and
    // its mark must have moved with it instead of staying on the first row.
    desktop.type(Key::End);
    expectHeard(EndsWith("<beep>|<beep>|Ana Paz um"));
    desktop.type(Key::F3, 'x');
    expectHeard(says(Message::QZOPCINV));
    // The last choice gives the reverse of the order in which the letters were added. Reversing
    // the previous sort would give um,tres,dois instead.
    desktop.type(Key::F3, Key::Down, Key::End, Key::Enter);
    expectListed("tres,dois,um");
    browse();
}

TEST_F(Browsing, ReadMarksAreForReceivedLettersOnly) {
    addThreeLetters();
    desktop.type('m');
    expectHeard(EndsWith("Marcado"));
    desktop.then([&] { EXPECT_THAT(home.list(inbox), ElementsAre("aM.qel", "bM.qel", "c.QEL")); });
    // M marked only the current letter, but Ctrl+T takes the mark off both aM.qel and bM.qel. The
    // lower-case extension stays behind, and c.QEL, which had no mark, keeps its name.
    desktop.type(Key::CtrlT);
    browse();
    EXPECT_THAT(home.list(inbox), ElementsAre("a.qel", "b.qel", "c.QEL"));

    add("p.CPR", letter("eu@x", "um"), outbox);
    desktop.type('m');
    expectHeard(says(Message::QZOPVINV));
    browse(LetterKind::Prepared);
    EXPECT_THAT(home.list(outbox), ElementsAre("p.CPR"));
}

TEST_F(Browsing, HLeadsToAnotherKindWithoutNesting) {
    set("CONFIGURACAO", "b");
    addThreeLetters();
    add("b_20270105H041357E0M.qel", letter("Bia <bia@x>", "quatro"));
    desktop.type('h', Key::Enter);
    expectHeard(says(Message::QZDESIST));
    // X is no kind of letter, so the question stays open and N then answers it. The unread list
    // lacks dois, because bM.qel is already read.
    desktop.type("hxn");
    expectListed("um,tres");
    desktop.type('h', Key::CtrlF);
    expectListed("quatro");
    browse();
}

TEST_F(Browsing, ThreadModeShowsOneSubjectAfterAnotherUntilNoneIsUnread) {
    const auto dated = [](std::string_view day, std::string_view subject) {
        return text::concat("Date: ", day, " Jan 2024 10:00:00 -0300\r\n", letter("a@x", subject));
    };
    // Dates run against the file names: 3.QEL is the oldest. The first thread must therefore list
    // festa before its reply, while file order would put the reply first.
    add("1.QEL", dated("3", "Re: festa"));
    add("2.QEL", dated("2", "conta"));
    add("3.QEL", dated("1", "festa"));
    expectListed("festa,Re:  festa");
    expectHeard("2|a@x festa");
    // Ctrl+T makes both letters of the thread read, so Esc finds the next subject that still has
    // an unread letter.
    desktop.type(Key::CtrlT, Key::Esc);
    expectListed("conta");
    // This marks the last unread letter, so Esc finds no further thread and the browse ends
    // without another key.
    desktop.type('m', Key::Esc);
    mail::browseThreads(client(), {LetterKind::Unread});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZSEMCAR), Not(says(Message::QZFOLFIM))));
    // The mode is kept in the client and outlives a browse, so it must be off again on leaving or
    // the next list would open as threads.
    EXPECT_FALSE(client().subjectThreadMode);
}

TEST_F(Browsing, EscLeavesThreadModeWhenTheSameLettersWouldComeBack) {
    add("1.QEL", ""); // the oldest, and it can't be read
    add("2.QEL", letter("a@x", "festa"));
    add("3.QEL", letter("a@x", "Re: festa"));
    add("4.QEL", letter("a@x", "conta"));
    expectListed("NULO");
    // The empty letter can't be read and so stays unread. Esc would bring the same thread back for
    // ever, and leaving the mode prevents that.
    desktop.type(Key::Enter, Key::Esc);
    mail::browseThreads(client(), {LetterKind::Unread});
    EXPECT_THAT(desktop.takeHeard(), AllOf(says(Message::QZFOLFIM), Not(says(Message::QZDESIST))));
    EXPECT_FALSE(client().subjectThreadMode);

    EXPECT_TRUE(home.files().remove(inInbox("1.QEL")));
    desktop.type(Key::CtrlP);
    expectListed("festa,Re:  festa");
    desktop.type(Key::Down, Key::Enter, Key::Esc); // Reading renames a letter, so the thread is shown again.
    expectListed("festa,Re:  festa");
    browse();
    EXPECT_THAT(desktop.heard(), says(Message::QZFOLFIM));
    EXPECT_FALSE(client().subjectThreadMode);
}

TEST_F(Browsing, ALetterThatVanishedIsSaidToAndTheBrowseGoesOn) {
    for (int number = 1; number <= 16; ++number)
        add(std::to_string(number) + ".QEL", letter("a@x", "oi"));
    // The file goes after the list was built, so the list still holds a 16th entry without a file.
    // End reaches it, and each later command runs into the gap.
    desktop.then([&] { EXPECT_TRUE(home.files().remove(inInbox("16.QEL"))); });
    const std::vector<Key> commands[] = {{Key::End}, {'m'}, {'a', 's'}, {'o'}, {'l'}, {Key::F3, 'a'}, {Key::F5, 'r'}};
    for (const auto& keys : commands) {
        for (const auto key : keys)
            desktop.type(key);
        expectHeard(AllOf(says(Message::QZCARSUM), Not(says(Message::QZOKAPA))));
    }
    browse();
    // Fifteen files remain: the delete aimed at the missing letter must not have taken a neighbour
    // instead.
    EXPECT_EQ(home.list(inbox).size(), 15);
}

TEST_F(Browsing, DeletingGoesThroughTheRecycleFolderAndStepsBack) {
    addThreeLetters();
    desktop.type(Key::Down, 'a', Key::Enter);
    expectHeard(says(Message::QZDESIST));
    desktop.type("as");
    // After the second of three letters goes, the browser steps back to the first instead of on to
    // the third.
    expectHeard(EndsWith("Ok, carta apagada|Ana Paz| um"));
    // Ctrl+A deletes for good: a.QEL is missing from the recycle folder at the end, while the
    // letters deleted with A are there.
    desktop.type(Key::CtrlA, 's');
    expectHeard(says(Message::QZCNTFOL));
    desktop.type(Key::Down);
    expectHeard("cris@x tres");
    desktop.type("*as");
    // Deleting all marked letters empties the list, which ends the browse without a closing key.
    mail::browseLetters(client(), {LetterKind::Received});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZOKAPAS), says(Message::QZSEMCAR)));
    EXPECT_THAT(home.list(inbox), IsEmpty());
    EXPECT_THAT(home.list(recycleFolder), ElementsAre("bM.qel", "c.QEL"));
}

TEST_F(Browsing, WithoutARecycleFolderNothingIsDeletedAndThatIsSaid) {
    set("ORBELO", "DIRLIXEIRA", "c:/nenhuma");
    // The shared Message-ID makes these two duplicates, so the same pair also serves the duplicate
    // search further down.
    add("1.QEL", "Message-ID: <1>\n\n");
    add("2.QEL", "Message-ID: <1>\n\n");
    // Both spellings are excluded so that no success message, whichever way it writes the word,
    // can follow the failure.
    const auto onlyTheFailure = AllOf(says(Message::QZERRODI), Not(HasSubstr("Ok")), Not(HasSubstr("OK")));
    for (const auto keys : {"as", "*as"}) {
        desktop.type(keys);
        expectHeard(onlyTheFailure);
    }
    browse();
    desktop.type(Key::Enter);
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Manual);
    EXPECT_THAT(desktop.heard(), onlyTheFailure);
    EXPECT_EQ(home.list(inbox).size(), 2);
}

TEST_F(Browsing, DuplicatesAreRecycledOnlyAfterEnterOrAutomatically) {
    for (const auto name : {"1.QEL", "2.QEL", "3.QEL", "4M.qel"})
        add(name, "Message-ID: <1>\n\n");
    // One key for each of the two manual searches: S answers the first and changes nothing, Enter
    // answers the second and lets it recycle.
    desktop.type('s', Key::Enter);
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Manual);
    EXPECT_EQ(home.list(inbox).size(), 4);
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Manual);
    EXPECT_THAT(desktop.takeHeard(), EndsWith("Ok, cartas apagadas|2"));

    // 2.QEL and 3.QEL are in the recycle folder by now. Recycling a second 2.QEL must give three
    // files there, so it may not overwrite the first. The read 4M.qel stays beside the unread
    // 1.QEL.
    add("2.QEL", "Message-ID: <1>\n\n");
    mail::deleteDuplicateLetters(client(), mail::DuplicateSearch::Automatic);
    EXPECT_EQ(desktop.heard(), "");
    EXPECT_THAT(home.list(inbox), ElementsAre("1.QEL", "4M.qel"));
    EXPECT_EQ(home.list(recycleFolder).size(), 3);
}

TEST_F(Browsing, TransmitsOnlyTheMarkedPreparedLettersAndListsTheRest) {
    FakeSmtpServer server;
    auto& settings = client().settings;
    settings.smtpServer = "127.0.0.1";
    settings.smtpPort = server.port();
    settings.useSsl = settings.useSmtpAuth = false;
    // A prepared letter is stored with its SMTP commands in front and the closing dot line behind.
    // The loop variable is a std::string because a plain literal could not be joined with +.
    for (const std::string name : {"um", "dois"})
        add(name + ".CPR", "MAIL FROM:<a@x>\r\nRCPT TO:<b@x>\r\nDATA\r\n" + letter("a@x", name) + ".\r\n", outbox);
    // The space marks um, the current letter, and T then sends the marked one only, so dois must
    // stay listed and never reach the server.
    desktop.type(" t");
    expectListed("dois");
    browse(LetterKind::Prepared);
    EXPECT_THAT(server.letters(), ElementsAre(testing::Field(&DeliveredLetter::text, HasSubstr("Subject: um"))));
}

TEST_F(Browsing, ResendsTheMarkedLettersOrTheCurrentOne) {
    add("1.ENV", letter("eu@x", "um"), outbox);
    add("2.ENV", letter("eu@x", "dois"), outbox);
    // The counts add up over the cases. With nothing marked, N gives up: 0. With all marked, N
    // falls back to the current letter: 1. S then resends both marked letters: 1 + 2 = 3.
    const std::tuple<std::string_view, Message, int> cases[] = {
        {"rn", Message::QZDESIST, 0}, {"*rn", Message::QZCARPRP, 1}, {"rs", Message::QZCARPRS, 3}};
    for (const auto& [keys, message, prepared] : cases) {
        desktop.type(keys);
        expectHeard(says(message));
        desktop.then([this, count = prepared] { EXPECT_EQ(client().countLetters(LetterKind::Prepared), count); });
    }
    browse(LetterKind::Transmitted);
}

TEST_F(Browsing, TheSenderGetsANickname) {
    addThreeLetters();
    home.write(R"(c:\zelvin\apelidos.ini)", "[APELIDOS]\r\ncris@x=\"Mariana\" <mariana@x>\r\n");
    desktop.type('s', Key::Enter);
    expectHeard(says(Message::QZOK));
    desktop.type("s2", Key::Enter);
    expectHeard(says(Message::QZEMJAEX));
    // Puts a bracket before the offered name cris@x. In an INI file a line starting that way reads
    // as a section, so it must be refused.
    desktop.type(Key::End, 's', Key::Home, '[', Key::Enter);
    expectHeard(says(Message::QZAPEINV));
    // The nickname cris@x already belongs to Mariana. The file below shows the outcome: her entry
    // is rewritten in its old place, ahead of the newly added Ana Paz.
    desktop.type('s', Key::Enter, 'n');
    expectHeard(says(Message::QZAPJAEX));
    browse();
    EXPECT_EQ(home.read(R"(c:\zelvin\apelidos.ini)"),
              "[APELIDOS]\r\ncris@x=\"cris@x\" <cris@x>\r\nAna Paz=\"Ana Paz\" <ana@x>\r\n");
}

TEST_F(Browsing, TheSendersNameIsOfferedAndStoredWithoutTheBlanksAroundIt) {
    // Three ways to get stray blanks: before the address, inside the quotes, and a name of nothing
    // else. The last leaves no name at all, so the address takes its place.
    add("a.QEL", letter("Bia  <bia@x>", "um"));
    add("b.QEL", letter("\"Caio Prado \" <caio@x>", "dois"));
    add("c.QEL", letter("\" \" <dora@x>", "tres"));
    home.write(R"(c:\zelvin\apelidos.ini)", "[APELIDOS]\r\n");
    for (const auto* offered : {"\"Bia\" <bia@x>", "\"Caio Prado\" <caio@x>", "\"dora@x\" <dora@x>"}) {
        desktop.type('s', Key::Enter);
        expectHeard(AllOf(HasSubstr(offered), says(Message::QZOK)));
        desktop.type(Key::Down);
    }
    browse();
    EXPECT_EQ(home.read(R"(c:\zelvin\apelidos.ini)"), "[APELIDOS]\r\nBia=\"Bia\" <bia@x>\r\n"
                                                      "Caio Prado=\"Caio Prado\" <caio@x>\r\n"
                                                      "dora@x=\"dora@x\" <dora@x>\r\n");
}

TEST_F(Browsing, TheHeaderListShowsCcDecodedAndTheWeekdayOfTheDate) {
    // The header claims Sunday, but 3 January 2007 was a Wednesday, so Quarta shows that the
    // weekday is computed from the date. The year 07 is read as 2007, and the time stays as
    // written, without conversion from -0200.
    add("a.QEL", "From: Bo <b@x>\nCc: =?UTF-8?Q?M=C3=A1rio?= <mario@x.br>\nSubject: oi\n"
                 "Date: Sun, 3 Jan 07 08:09:10 -0200\n\n");
    desktop.type('p');
    desktop.then([this] {
        EXPECT_THAT(screenText(), AllOf(HasSubstr("Cc                       :Mário <mario@x.br>"_l1),
                                        HasSubstr("Date                     :Quarta, 3 de Janeiro de 2007 08:09")));
    });
    desktop.type(Key::Esc);
    browse();
}

TEST_F(Browsing, ANameIsShownAndSpokenAsItsWordsAndStaysOneName) {
    // The comma must not split the name in two, and the escaped quotes must lose their backslashes
    // both on screen and in speech.
    add("a.QEL", letter(R"("Reis, Ana \"Nina\"" <reis@x>)", "um"));
    add("b.QEL", letter("=?utf-8?Q?Concei=C3=A7=C3=A3o=2C_Ana_=22Nina=22?= <c@x>", "dois"));
    add("c.QEL", "From: =?utf-8?Q?Silva=2C_Jo=C3=A3o?= <silva@x>\nTo: Undisclosed-Recipients:;\nSubject: tres\n\n");
    desktop.then([&] {
        EXPECT_EQ(row(3), R"(Reis, Ana "Nina"              um)");
        EXPECT_EQ(row(4), R"(Conceição, Ana "Nina"         dois)"_l1);
    });
    desktop.type(Key::Down, 'i', Key::Down, 'p');
    desktop.then([this] {
        EXPECT_THAT(screenText(), AllOf(HasSubstr("From                     :\"Silva, João\" <silva@x>"_l1),
                                        HasSubstr("To                       :Undisclosed-Recipients:;")));
    });
    desktop.type(Key::Esc);
    browse();
    EXPECT_THAT(desktop.heard(),
                AllOf(HasSubstr(R"(|Reis, Ana "Nina" um|)"), HasSubstr(R"(|Conceição, Ana "Nina" dois|)"_l1),
                      HasSubstr(R"(Enviada por |"Conceição, Ana "Nina"" <c@x>|)"_l1), Not(HasSubstr("\\"))));
}

} // namespace
} // namespace quelmar::test
