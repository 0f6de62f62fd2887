/*
 * Checks the address book both directly, through its own calls, and through the menu and the
 * chooser, which take their keys from a scripted desktop. Keys are queued before the run that uses
 * them, and one queue may serve several runs in turn. Results are read back through the book or
 * from the bytes of its file, so that the text around an entry is checked as well.
 */
#include "mail/address_book/address_book.h"
#include "mail/address_book/address_book_menu.h"
#include "mail/address_book/choose_addresses.h"
#include "tests/support/client_fixture.h"
#include "tests/support/full_disk.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

using runtime::Key;
using test::says;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AddressBookTest : public test::ClientFixture {
protected:
    static constexpr std::string_view path = R"(c:\zelvin\apelidos.ini)";

    // Four entries, each written another way: a quoted name, a bare name, an address alone, and a
    // second mari without a name. The heading and the comment line are not entries, but must
    // outlive changes to the book.
    AddressBookTest() {
        home.write(path, "[APELIDOS]\n"
                         "; família\n"
                         "zé=\"José Luz\" <ze@x.br>\n"
                         "mari=Mariana Reis <mariana@x.br>\n"
                         "solto@x.br\n"
                         "mari=<outra@x.br>\n");
    }

    /// The addresses of the chosen entries, joined by commas.
    std::optional<std::string> chooseAddresses() {
        // No value is kept apart from an empty string: it says that the chooser ended without a
        // choice, as after Esc.
        const auto chosen = chooseAddressesFromBook(client());
        if (!chosen)
            return std::nullopt;
        std::string addresses;
        for (const auto& entry : *chosen)
            addresses += text::concat(addresses.empty() ? "" : ",", entry.address());
        return addresses;
    }

    // Built before the constructor's body writes the file, so the tests rely on the book reading
    // the file when asked and not when built.
    AddressBook book{home.files(), path};
};

TEST_F(AddressBookTest, ReadsHandWrittenLinesAndComparesWholeAddresses) {
    // The file is in UTF-8, but the entries come out in Latin-1. An address alone serves as
    // nickname and name too, and both lines of mari stay, in the order of the file.
    EXPECT_THAT(*book.entries(), ElementsAre(TApelido{std::string("zé"_l1), std::string("José Luz"_l1), "ze@x.br"},
                                             TApelido{"mari", "Mariana Reis", "mariana@x.br"},
                                             TApelido{"solto@x.br", "solto@x.br", "solto@x.br"},
                                             TApelido{"mari", "outra@x.br", "outra@x.br"}));
    EXPECT_FALSE(*book.isInAddressBook("ana@x.br"));
    EXPECT_TRUE(*book.isInAddressBook("Mariana@x.br"));

    const auto longAddress = "\"" + std::string(100, 'n') + "\" <longo@x.br>";
    EXPECT_TRUE(book.storeNickname("longo", longAddress));
    EXPECT_EQ(book.lookupNickname("LONGO"), longAddress);
}

TEST_F(AddressBookTest, ANameBeyondLatin1MakesTheBookUtf8AndEveryOtherLineSaysTheSame) {
    constexpr auto latin1Book = "[APELIDOS]\r\n; família\r\nzé=\"José Luz\" <ze@x.br>\r\n"_l1;
    constexpr std::string_view utf8Book = "[APELIDOS]\r\n; família\r\nzé=\"José Luz\" <ze@x.br>\r\n";
    // Each case has the file before, the value stored and the file after. An emoji turns the whole
    // Latin-1 file into UTF-8, a file already in UTF-8 stays so, and "Zoé", which fits Latin-1,
    // leaves the encoding alone.
    const std::tuple<std::string_view, std::string_view, std::string> cases[] = {
        {latin1Book, "\"Bia 🌸\" <bia@x.br>", text::concat(utf8Book, "bia=\"Bia 🌸\" <bia@x.br>\r\n")},
        {utf8Book, "\"Иван Петров\" <ivan@x.ru>", text::concat(utf8Book, "bia=\"Иван Петров\" <ivan@x.ru>\r\n")},
        {latin1Book, "\"Zoé\" <zoe@x.br>", text::concat(latin1Book, "bia=\"Zoé\" <zoe@x.br>\r\n"_l1)},
    };
    for (const auto& [before, stored, after] : cases) {
        home.write(path, before);
        ASSERT_TRUE(book.storeNickname("bia", stored));
        EXPECT_EQ(home.read(path), after);
        const auto shown = text::convertUtf8ToLatin1(stored);
        EXPECT_EQ(book.lookupNickname("bia"), shown);
        EXPECT_EQ(book.lookupNicknameInUtf8("bia"), stored);
        const auto entries = *book.entries();
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0], (TApelido{std::string("zé"_l1), std::string("José Luz"_l1), "ze@x.br"}));
        EXPECT_EQ(entries[1].address(), shown);
        // Filled only when Latin-1 would lose something of the address; empty means that address()
        // already says it all.
        EXPECT_EQ(entries[1].utf8Address, text::fitsLatin1(stored) ? "" : stored);
        ASSERT_TRUE(book.deleteNickname(entries[1]));
        EXPECT_EQ(*book.entries(), std::vector{entries[0]});
    }
}

TEST_F(AddressBookTest, InsertsAnEntryUnlessItIsRefused) {
    desktop.type("i;x\r", "imari\rsnovo\rEu\rze@x.br\r", "iana\r\rana@x.br\r", "ibia\r\"Bia \"\rbia@x.br\r");
    for (const auto outcome : {Message::QZAPEINV, Message::QZEMJAEX, Message::QZOK, Message::QZOK}) {
        runAddressBookMenu(client());
        EXPECT_THAT(desktop.takeHeard(), says(outcome));
    }
    EXPECT_EQ(book.lookupNickname("ana"), R"("ana@x.br" <ana@x.br>)");
    EXPECT_EQ(book.lookupNickname("bia"), R"("Bia" <bia@x.br>)");
    EXPECT_EQ(book.lookupNickname("novo"), "");
}

TEST_F(AddressBookTest, SaysWhenTheEntryCannotBeStoredOrTheEditorStarted) {
    desktop.onStart = [](const auto&) { return Error::NotFound; };
    desktop.type("e", "iana\r\rana@x.br\r");
    runAddressBookMenu(client());
    EXPECT_THAT(desktop.heard(), says(Message::QZPRGNAO));
    // Made only now, so that the first run meets just the editor that fails to start.
    const test::FullDisk fullDisk;
    runAddressBookMenu(client());
    EXPECT_THAT(desktop.heard(), says(Message::QZERRDSK));
}

TEST_F(AddressBookTest, WhatIsDoneAfterTheEditorIsDoneWithWhatItSaved) {
    using namespace std::chrono_literals;
    std::optional<std::chrono::milliseconds> editorEnds;
    desktop.onStart = [&](const auto&) {
        editorEnds = desktop.elapsed() + 20s;
        return Result<>{};
    };
    // Polled by the program: the first poll at 20 seconds or later writes the file and answers
    // that the editor has ended.
    desktop.isProgramRunning = [&] { // It saves as it ends.
        if (editorEnds && desktop.elapsed() >= *editorEnds)
            home.write(path, "[APELIDOS]\nbia=<bia@x.br>\n");
        return editorEnds && desktop.elapsed() < *editorEnds;
    };
    desktop.type("e");
    // The key comes at 2 seconds, long before the editor ends. The run must still last until the
    // file is saved, or bia would be missing below.
    desktop.interruptAfter(2s, 'x'); // back in our window, with the editor open
    runAddressBookMenu(client());
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZEDIABE));
    // Without this, a later poll would write the editor's file again, over the entry for ana.
    editorEnds.reset();
    desktop.type("iana\r\rana@x.br\r");
    runAddressBookMenu(client());
    EXPECT_EQ(book.lookupNickname("bia"), "<bia@x.br>");
    EXPECT_EQ(book.lookupNickname("ana"), R"("ana@x.br" <ana@x.br>)");
}

TEST_F(AddressBookTest, ChangesToANewFileThatIsListedWithItsOneEntry) {
    // The new file has no entries, so the first choice ends without taking a key, and the keys
    // that follow go to the insertion.
    desktop.type("toutro.ini\rs", "iana\rAna\rana@x.br\r", Key::Enter);
    runAddressBookMenu(client());
    EXPECT_FALSE(chooseAddresses());
    runAddressBookMenu(client());
    EXPECT_EQ(chooseAddresses(), R"("Ana" <ana@x.br>)");
    EXPECT_THAT(home.read(R"(c:\zelvin\outro.ini)"), HasSubstr("ana@x.br"));
}

TEST_F(AddressBookTest, AFileInAFolderNotYetMadeIsMadeWithItsFolders) {
    // Folders are missing in three situations: storing an entry, changing to another file, and
    // opening the editor, where only the folder is expected.
    client().settings.addressBookFile = R"(c:\novo\apelidos.ini)";
    desktop.type("iana\r\rana@x.br\r", R"(tc:\outra\pasta\lista.ini)", "\rs");
    runAddressBookMenu(client());
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZOK));
    EXPECT_THAT(home.read(R"(c:\novo\apelidos.ini)"), HasSubstr("ana=\"ana@x.br\" <ana@x.br>"));
    runAddressBookMenu(client());
    EXPECT_THAT(desktop.takeHeard(), says(Message::QZOK));
    EXPECT_TRUE(home.files().exists(R"(c:\outra\pasta\lista.ini)"));
    client().settings.addressBookFile = R"(c:\terceira\apelidos.ini)";
    desktop.type("e"); // where the editor is to save it
    runAddressBookMenu(client());
    EXPECT_TRUE(home.files().exists(R"(c:\terceira)"));
}

TEST_F(AddressBookTest, ChoosesMarkedEntriesFoundByInitialAndBySearch) {
    desktop.type("z ", Key::CtrlPageUp, Key::F5, "SOLTO\r ", Key::CtrlS, Key::Enter);
    // The marked entries come in the order of the list, not of marking: zé was marked first. The
    // search for SOLTO ignores case.
    EXPECT_EQ(chooseAddresses(), R"("solto@x.br" <solto@x.br>,"José Luz" <ze@x.br>)"_l1);
    EXPECT_THAT(desktop.heard(), HasSubstr("2|selecionados|de|4"));
}

TEST_F(AddressBookTest, AnInitialThatNoOtherEntryHasBeepsInsteadOfSayingTheEntryAgain) {
    desktop.type("s", "q", "s", Key::Enter);
    EXPECT_EQ(chooseAddresses(), R"("solto@x.br" <solto@x.br>)");
    EXPECT_EQ(desktop.heard(), "mari|solto@x.br|<beep>|<beep>");
}

TEST_F(AddressBookTest, DeletesTheChosenLinesAndNoOthers) {
    desktop.type(Key::Down, Key::F7, "s", "*", Key::CtrlA, "snsn", Key::Esc);
    EXPECT_EQ(chooseAddresses(), std::nullopt);
    EXPECT_EQ(home.read(path), "[APELIDOS]\n; família\nzé=\"José Luz\" <ze@x.br>\nmari=Mariana Reis <mariana@x.br>\n");
}

} // namespace
} // namespace quelmar::mail
