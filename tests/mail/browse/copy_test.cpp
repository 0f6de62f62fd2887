/*
 * Checks the commands that copy, move, replicate, append and remove letters, by comparing the
 * target folder or file with the inbox afterwards. Each test starts with the same three letters
 * and queues keys and callbacks that run once browse() begins. Trouble such as a full disk or a
 * locked folder is switched on and off from that queue, so it strikes only the command between the
 * two callbacks. The aim throughout is that a failed or refused command loses no letter and leaves
 * no half-written copy.
 */
#include "tests/mail/browse/browse_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/unchangeable_folder.h"

namespace quelmar::test {
namespace {

using testing::AllOf;
using testing::EndsWith;

class Copying : public BrowseFixture {
protected:
    Copying() {
        addThreeLetters();
        set("ANTIGONOMEARQ", "SIM");
        set("ORBELO", "NOMEDIRETORIO", "c:/copias");
        set("ESCREVIX", "NOMEDOARQUIVO", "c:/copias/t.txt");
        EXPECT_TRUE(home.files().makeFolders("c:/copias"));
    }

    /// Each file of the folder, with "old" or the start of its sender.
    std::string copies() {
        std::string all;
        for (const auto& name : home.list("c:/copias")) {
            const auto bytes = home.read("c:/copias/" + name);
            // Skips the six characters of "From: " and keeps two of the sender, so bM.qel gives
            // Be. A file shorter than six bytes would make substr throw, which is why "old" is
            // handled apart.
            all += text::concat(name, "=", bytes == "old" ? bytes : bytes.substr(6, 2), " ");
        }
        return all;
    }
};

TEST_F(Copying, TheAnswerToAConflictDecidesForOneLetterOrForAll) {
    // S and N answer for one letter each, T replaces all, and A gives each conflicting letter a
    // free number as its name: 0.QEL, then 1M.qel with the read mark kept. Esc stops the command,
    // so even c.QEL, which has no conflict, isn't copied.
    const Cases cases = {
        {"sn", "a.QEL=\"A b.QEL=old c.QEL=cr "},
        {"t", "a.QEL=\"A bM.qel=Be c.QEL=cr "},
        {"a", "0.QEL=\"A 1M.qel=Be a.QEL=old b.QEL=old c.QEL=cr "},
        {"\x1b", "a.QEL=old b.QEL=old "},
    };
    for (const auto& [answers, expected] : cases) {
        // The cases share one target folder, so it is rebuilt each time; otherwise the copies of
        // one case would be conflicts in the next.
        std::filesystem::remove_all(home.files().nativePath("c:/copias"));
        home.write("c:/copias/a.QEL", "old");
        home.write("c:/copias/b.QEL", "old");
        desktop.type("ct", Key::Enter, answers);
        browse();
        EXPECT_EQ(copies(), expected) << answers;
        EXPECT_EQ(says(Message::QZDESIST).Matches(desktop.takeHeard()), answers == "\x1b") << answers;
    }
    EXPECT_EQ(home.list(inbox).size(), 3);
}

TEST_F(Copying, TheLetterUnderItsOtherReadMarkIsNamedAndReplaced) {
    // The copy must come first, because the move takes bM.qel out of the inbox for good.
    for (const auto command : {"cd", "cm"}) {
        std::filesystem::remove_all(home.files().nativePath("c:/copias"));
        // B.QEL and bM.qel differ in case and read mark but count as the same letter. After the
        // yes only the new name may remain, not both.
        home.write("c:/copias/B.QEL", "old");
        desktop.type(Key::Down, command, Key::Enter);
        expectHeard(HasSubstr("destino|B.QEL|"));
        desktop.type('s');
        browse();
        EXPECT_EQ(copies(), "bM.qel=Be ") << command;
    }
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL", "c.QEL"));
}

TEST_F(Copying, ANameBeyondLatin1IsSaidAsTheListSpellsIt) {
    // The curly apostrophe is outside Latin-1, so the stored name holds an escape. Speech must use
    // a plain apostrophe, while the file replaced is the one with the real name.
    const auto name = platform::fromNativeName("carta’dois.QEL");
    add(name, letter("d@x", "quatro"));
    home.write(platform::joinPath("c:/copias", name), "old");
    desktop.type(Key::End, "cd", Key::Enter, 's');
    expectHeard(
        AllOf(HasSubstr("destino|carta'dois.QEL|"), HasSubstr("carta'dois.QEL| Copiado"), Not(HasSubstr("#U{"))));
    browse();
    EXPECT_EQ(home.read(platform::joinPath("c:/copias", name)), letter("d@x", "quatro"));
}

TEST_F(Copying, AMoveThatFailsStopsAndKeepsTheRestInTheList) {
    // A folder with the name of the second letter blocks its move. The first has gone by then, the
    // second fails, and the third must not be tried.
    EXPECT_TRUE(home.files().makeFolders("c:/copias/bM.qel"));
    desktop.type("*cm", Key::Enter, "ss");
    expectHeard(AllOf(HasSubstr("a.QEL| Movido"), says(Message::QZERRDSK)));
    expectListed("dois,tres");
    browse();
    EXPECT_THAT(home.list(inbox), ElementsAre("bM.qel", "c.QEL"));
}

TEST_F(Copying, TheFolderIsCheckedAndMayBeAFavourite) {
    set("PREFERIDOS", "DIRPREF1", "c:/nenhuma,Zebra");
    set("PREFERIDOS", "DIRPREF3", "c:/copias,Árvore"_l1);
    set("PREFERIDOS", "DIRPREF4", ".,Mesma");
    // The favourites are offered by label, with Á sorted as A: Árvore, Mesma, Zebra. End thus
    // picks Zebra, a folder that doesn't exist, and one Down picks Mesma, which is the inbox
    // itself. The first, Árvore, is the one that works below.
    desktop.type("cm", Key::Up, Key::End, Key::Enter);
    expectHeard(says(Message::QZERRODI));
    desktop.type("cm", Key::Up, Key::Down, Key::Enter);
    expectHeard(says(Message::QZATAINV));
    desktop.type("cm", Key::Esc);
    expectHeard(says(Message::QZCANCG));
    desktop.type(Key::Down, 'c', Key::F9, 'm', Key::Enter, Key::F9, Key::Enter);
    expectHeard(EndsWith("Ana Paz| um"));
    browse();
    EXPECT_EQ(copies(), "bM.qel=Be ");
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL", "c.QEL"));
}

TEST_F(Copying, AFolderTypedFromTheHomeFolderIsFound) {
    std::filesystem::create_directory(home.root() / "Documentos");
    desktop.type("cm", "~/Documentos", Key::Enter);
    browse();
    EXPECT_THAT(home.list(inbox), ElementsAre("bM.qel", "c.QEL"));
    EXPECT_THAT(home.list((home.root() / "Documentos").string()), ElementsAre("a.QEL"));
}

TEST_F(Copying, RemovingAllLettersOverwritesNone) {
    // The recycle folder doesn't exist yet, so the command must fail and leave the letters alone.
    // Writing a file into it below creates it.
    desktop.type("bs");
    expectHeard(says(Message::QZERRODI));
    desktop.then([&] { home.write("c:/lixeira/a.QEL", "old"); });
    desktop.type("bn");
    expectListed("um,dois,tres");
    desktop.type("bs");
    mail::browseLetters(client(), {LetterKind::Received});
    EXPECT_THAT(desktop.heard(), says(Message::QZSEMCAR));
    // The name a.QEL was taken, so the removed letter went in as 0.QEL and the older file kept its
    // content.
    EXPECT_THAT(home.list("c:/lixeira"), ElementsAre("0.QEL", "a.QEL", "bM.qel", "c.QEL"));
    EXPECT_EQ(home.read("c:/lixeira/a.QEL"), "old");
    EXPECT_THAT(home.list(inbox), IsEmpty());
}

TEST_F(Copying, AMoveFromAFolderThatKeepsItsLettersLeavesNoCopyAndSaysSoOnce) {
    EXPECT_TRUE(home.files().makeFolders("c:/recycler"));
    // Made after the letters are in place, since nothing can be added to or taken from the inbox
    // while this object lives.
    const UnchangeableFolder unchangeable(home.files().nativePath(inbox));
    const auto saidOnce = [&] {
        const auto heard = desktop.takeHeard();
        const std::string_view failure = "Não pude apagar o arquivo original"_l1;
        // Removing the message must shorten the speech by exactly one message length. Silence
        // would leave the size equal, and a message per letter would shorten it by more.
        EXPECT_EQ(text::replaceAll(heard, failure, "").size(), heard.size() - failure.size()) << heard;
    };
    desktop.type(Key::CtrlB, 's');
    desktop.then(saidOnce);
    expectListed("um,dois,tres");
    desktop.type("*cm", Key::Enter, 's');
    desktop.then(saidOnce);
    expectListed("um,dois,tres");
    browse();
    EXPECT_THAT(home.list("c:/recycler"), IsEmpty());
    // Each copy was written before the original turned out to be undeletable, so it has to be
    // taken back or the letter would exist twice.
    EXPECT_THAT(home.list("c:/copias"), IsEmpty());
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL", "bM.qel", "c.QEL"));
}

TEST_F(Copying, EmptyingAFoundListSaysWhatTheFolderStillHolds) {
    EXPECT_TRUE(home.files().makeFolders("c:/lixeira"));
    desktop.type(Key::F5, 'c', "tres", Key::Enter);
    expectListed("tres");
    desktop.type("bs");
    // Only the found letter is removed, yet the list is then empty and the browse ends by itself.
    // The closing words must count the two letters still in the folder and not claim there are
    // none.
    mail::browseLetters(client(), {LetterKind::Received});
    EXPECT_THAT(desktop.takeHeard(), AllOf(EndsWith("Duas cartas recebidas"), Not(says(Message::QZSEMCAR))));
    // A delete that empties the list is the same.
    desktop.type(Key::F6, 'c', "dois", Key::Enter, "*as");
    mail::browseLetters(client(), {LetterKind::Received});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZUMAREC), Not(says(Message::QZSEMCAR))));
    EXPECT_THAT(home.list(inbox), ElementsAre("bM.qel"));
}

TEST_F(Copying, AReplicaReplacesAFileOnlyWhenAllowedAndWhole) {
    home.write("c:/copias/t.txt", "old");
    std::optional<FullDisk> disk;
    desktop.type("cc", Key::Enter, Key::F1, 'n');
    expectHeard(AllOf(HasSubstr("a.QEL|"), says(Message::QZDESIST)));
    // The limit is set only now, after the refused attempt, and lifted before the next command. In
    // between, the replica can't be finished and the old content must survive.
    desktop.then([&] { disk.emplace(10); });
    desktop.type("cc", Key::Enter, 's');
    desktop.then([&] {
        disk.reset();
        EXPECT_EQ(copies(), "t.txt=old ");
    });
    expectHeard(says(Message::QZFALESP));
    desktop.type("cr", Key::Enter, 's');
    expectHeard(says(Message::QZFOIREP));
    // Points the replica at the letter itself, through a relative path and another letter case.
    // Writing there would destroy the source while it is being read, so it must be refused.
    desktop.then([&] { set("ESCREVIX", "NOMEDOARQUIVO", "../recebidas/A.qel"); });
    desktop.type("cc", Key::Enter);
    expectHeard(says(Message::QZATAINV));
    browse();
    EXPECT_EQ(home.read("c:/copias/t.txt"), home.read(inInbox("a.QEL")));
}

TEST_F(Copying, AppendingWritesTheDecodedTextInTheFilesOwnEncoding) {
    // The base64 text is "pão" in UTF-8, bytes 70 C3 A3 6F, so the test can tell which encoding
    // reaches the file.
    add("d.QEL", "From: d@x\nContent-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\ncMOjbw==\n");
    desktop.type(Key::End, 'z', Key::Enter, 'n', Key::Enter, 's');
    expectHeard(HasSubstr("1| Copiado"));
    desktop.then([&] {
        EXPECT_THAT(home.read("c:/copias/t.txt"),
                    AllOf(testing::StartsWith("\r\n            Início da Carta 4.\r\n\r\n-----Mensagem original-----"),
                          EndsWith("\r\n\r\npão\r\n")));
        // In Latin-1 the á is the single byte E1, which is not valid UTF-8 here. The next append
        // must therefore write its ã as one byte too.
        home.write("c:/copias/t.txt", "já\r\n"_l1);
    });
    desktop.type(Key::CtrlZ, Key::Enter);
    expectHeard(HasSubstr("4| Copiado"));
    browse();
    EXPECT_THAT(home.read("c:/copias/t.txt"), EndsWith(std::string("pão\r\n"_l1)));
}

/// Z, Ctrl+Z and Ctrl+W, after O on the current letter: the editor adds a line to it 20 s after it opened it.
TEST_F(Copying, AppendingWaitsForAnEditorThatHasTheLetterOpen) {
    using namespace std::chrono_literals;
    // Declared outside the loop because the callbacks stored in the desktop refer to it and run
    // after onStart has returned.
    std::chrono::milliseconds savesAt{};
    for (const Key append : std::initializer_list<Key>{'z', Key::CtrlZ, Key::CtrlW}) {
        desktop.onStart = [&](const FakeDesktop::Command& command) {
            savesAt = desktop.elapsed() + 20s;
            // The program counts as running until the 20 s are up. The first question after that
            // adds the line, and the flag keeps later questions from adding it again. The file
            // name is copied because the command is gone by then.
            desktop.isProgramRunning = [&, file = command.back(), saved = false]() mutable {
                if (desktop.elapsed() < savesAt)
                    return true;
                if (!std::exchange(saved, true))
                    home.write(file, home.read(file) + "editado\r\n");
                return false;
            };
            return Result<>{};
        };
        std::filesystem::remove(home.files().nativePath("c:/copias/t.txt"));
        desktop.type('o');
        desktop.interruptAfter(1s, 'x');      // back in our window
        desktop.interruptAfter(2s, Key::Esc); // gives up waiting
        desktop.type(append, Key::Enter, 's');
        expectHeard(AllOf(HasSubstr(getMessageText(Message::QZEDIABE)), HasSubstr("Copiado")));
        browse();
        const auto appended = home.read("c:/copias/t.txt");
        // Z and Ctrl+Z append the letter's text and so must include the late edit. Ctrl+W writes
        // only sender lines, so the added line must not appear.
        EXPECT_EQ(text::contains(appended, "texto\r\neditado\r\n"), append != Key::CtrlW) << appended;
        for (const auto& name : home.list(inbox)) // as they were for the next key
            home.write(inInbox(name), text::replaceAll(home.read(inInbox(name)), "editado\r\n", ""));
    }
}

TEST_F(Copying, AppendsSenderLinesOrTheFilesThemselves) {
    const std::string senders = "\r\nCarta 1=\"Ana Paz\" <ana@x>\r\n\r\n\r\nCarta 2=\"Beto\" <beto@x>\r\n\r\n"
                                "\r\nCarta 3=\" \" <cris@x>\r\n\r\n";
    std::optional<FullDisk> disk;
    // Ctrl+W takes all three letters whatever is marked. The space then marks the second and Up
    // leaves it, so Z must follow the mark and not the current letter.
    desktop.type(Key::CtrlW, Key::Enter, 's', Key::F11, Key::Down, ' ', Key::Up);
    // The sender lines already in the file fit, with ten bytes to spare, so appending the letter
    // breaks off midway. The final comparison has no trace of those ten bytes, so the file was cut
    // back to its former end.
    desktop.then([&] { disk.emplace(senders.size() + 10); });
    desktop.type('z', Key::Enter, 's');
    desktop.then([&] { disk.reset(); });
    expectHeard(says(Message::QZERRDSK));
    desktop.type('z', Key::Enter, 's');
    browse();
    EXPECT_EQ(home.read("c:/copias/t.txt"),
              senders + "\r\n            Início da Carta 2.\r\n" + home.read(inInbox("bM.qel")));
}

TEST_F(Copying, ASenderLineKeepsTheCorrespondentsWordsBeyondLatin1) {
    // The flower and the Cyrillic name can't be written in Latin-1. The file must keep them as
    // UTF-8 instead of the substitutes that speech needs.
    add("d.QEL", letter("=?utf-8?q?Bia_=F0=9F=8C=B8?= <bia@x.br>", "quatro"));
    add("e.QEL", letter("=?utf-8?b?0JjQstCw0L0=?= <ivan@x.ru>", "cinco"));
    desktop.type(Key::CtrlW, Key::Enter, 's');
    browse();
    EXPECT_THAT(home.read("c:/copias/t.txt"),
                HasSubstr("\r\nCarta 4=\"Bia 🌸\" <bia@x.br>\r\n\r\n\r\nCarta 5=\"Иван\" <ivan@x.ru>\r\n\r\n"));
}

} // namespace
} // namespace quelmar::test
