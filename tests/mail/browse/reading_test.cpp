/*
 * Drives the letter browser with scripted keys and checks what opening a letter leads to: which
 * program is started and with what file, which messages are said, what is saved, and what becomes
 * of the letter. `multipart` builds the letters, and the fixture's `onStart` stands in for every
 * program, copying the file it is given while that file exists. Keys, checks and changes of state
 * are queued in order before `read` or `browse` runs them. In the tests, a letter is `a.QEL` while
 * unread and `aM.qel` once something of it has reached the user.
 */
#include "tests/mail/browse/browse_fixture.h"
#include "tests/support/full_disk.h"

namespace quelmar::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::StartsWith;

using namespace std::string_literals;

// The constructor makes this folder and sets it as NOMEDIRETORIO, so it is the one proposed when
// parts are saved; some tests then set another.
constexpr std::string_view attachments = R"(c:\anexos)";

/// A letter of parts a, b, c... under the boundary "b".
std::string multipart(std::initializer_list<std::string_view> parts, std::string_view header = "") {
    // `header` goes in ahead of Content-Type, so it must end with its own line break. The line
    // before the first boundary belongs to no part, yet the saving tests expect it back unchanged.
    auto letter = text::concat("From: Bo <bo@x>\r\nSubject: partes\r\n", header,
                               "Content-Type: multipart/mixed; boundary=b\r\n\r\npreambulo\r\n");
    // Each part brings its own header, blank line and body. The line break added after it belongs
    // to the next boundary and not to the part, which is why a part ending in `texto` is expected
    // without a line end.
    for (const auto part : parts)
        letter += text::concat("--b\r\n", part, "\r\n");
    return letter + "--b--\r\n";
}

// Gives each test a folder for attachments and a record of the programs started. A test that needs
// programs to fail or to go on running replaces `onStart`, and from then on `given` and `shown`
// hold only what its own handler puts there.
class ReadingLetters : public BrowseFixture {
protected:
    // The folder is checked with EXPECT because the ASSERT macros return from the function, which
    // a constructor can't do with them.
    ReadingLetters() {
        EXPECT_TRUE(home.files().makeFolders(attachments));
        set("ORBELO", "NOMEDIRETORIO", attachments);
        desktop.onStart = [this](const FakeDesktop::Command& command) {
            given.push_back(command);
            const auto bytes = home.files().readFile(command.back());
            shown.push_back(bytes ? *bytes : "<none>");
            return Result<>{};
        };
    }

    /// Reads the one letter of the inbox with these keys, and leaves it.
    void read(std::string_view bytes, const std::vector<Key>& keys = {Key::Enter}) {
        // The name is the same at every call, so a test that reads in a loop must first remove
        // what the last round left, be it `a.QEL` or `aM.qel`.
        add("a.QEL", bytes);
        // These keys go after whatever is already queued. Tests that mix keys with other steps
        // queue everything themselves and pass an empty list here; leaving `keys` out would add an
        // Enter.
        for (const auto key : keys)
            desktop.type(key);
        browse();
    }

    /// What is in the inbox and the temporary folder besides the letters.
    std::vector<std::string> leftOver() {
        // Names in the inbox that begin with `a` in either case are passed over, which covers
        // `a.QEL` and `aM.qel`. The temporary folder is listed without exception.
        auto names = home.list(home.files().temporaryDirectory());
        for (const auto& name : home.list(inbox))
            if (!text::startsWithIgnoringCase(name, "a"))
                names.push_back(name);
        return names;
    }

    std::vector<FakeDesktop::Command> given; ///< to each program started
    std::vector<std::string> shown;          ///< the file that each was given, while it ran
};

TEST_F(ReadingLetters, TextReachesTheReaderDecodedAsOneStreamAndInUtf8) {
    // The first base64 line ends in the byte C3 and the next begins with A7, the two halves of
    // `ç`, so lines decoded and converted one at a time would spoil it. In the second, `=` at a
    // line end joins `pala` and `vra`, while the one after `café` removes just its own line break
    // and leaves that of the empty line. The third has byte 93, a curly quote in windows-1252. The
    // fourth declares no encoding, so its `=` stays.
    const Cases cases = {
        {"Content-Transfer-Encoding: base64\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
         "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWHD\r\np8OjbyBlIGNvcmHDp8Ojbwo=\r\n",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaação e coração\n"},
        {"Content-Transfer-Encoding: quoted-printable\r\nContent-Type: text/plain; charset=iso-8859-1\r\n\r\n"
         "pala=\r\nvra caf=E9=\r\n\r\nfim\r\n",
         "palavra café\r\nfim\r\n"},
        {"Content-Transfer-Encoding: base64\r\nContent-Type: text/plain; charset=windows-1252\r\n\r\nk2Fp6SA=\r\n",
         "“aié "},
        {"Content-Type: text/plain\r\n\r\num =\r\ndois\r\n", "um =\r\ndois\r\n"},
        {"\r\nolá\r\n"_l1, "olá\r\n"},
    };
    int number = 0;
    // Each Enter and Down opens a letter and goes to the next. The letters are added in the order
    // of `cases`, so `given` and `shown` can be compared with it index by index.
    for (const auto& [letter, text] : cases) {
        desktop.type(Key::Enter, Key::Down);
        add(text::concat(std::to_string(++number), ".QEL"), text::concat("From: a@x\r\n", letter));
    }
    browse();
    // This stops the test when a program was not started, as the loop below would index past the
    // end.
    ASSERT_EQ(shown.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(given[index].front(), "reader");
        EXPECT_EQ(shown[index], cases[index].second) << cases[index].first;
    }
    EXPECT_THAT(home.list(home.files().temporaryDirectory()), IsEmpty());
}

TEST_F(ReadingLetters, HtmlIsShownInUtf8WhateverItsMarkupClaims) {
    // The name is the one that the scratch file is expected to have, so a scratch file written
    // beside the letters would replace this one.
    home.write(inInbox("$.html"), "of another copy of the program");
    read("Content-Type: text/html; charset=iso-8859-1\r\n\r\n<meta charset=\"windows-1250\"><p>caf\xe9</p>\r\n");
    ASSERT_EQ(given.size(), 1);
    EXPECT_EQ(given[0].front(), "browser");
    EXPECT_THAT(given[0].back(), EndsWith("$.html"));
    // `recebidas` is the inbox's folder, so the page must have been written somewhere else.
    EXPECT_THAT(given[0].back(), Not(HasSubstr("recebidas")));
    // The header's charset decides how byte E9 is read, not the `windows-1250` of the markup.
    // Since the text is passed on in UTF-8, a byte order mark is put in front and the markup's own
    // claim is rewritten to match.
    EXPECT_EQ(shown[0], "\xEF\xBB\xBF<meta charset=\"utf-8\"><p>café</p>\r\n");
    EXPECT_EQ(home.read(inInbox("$.html")), "of another copy of the program");
    EXPECT_THAT(home.list(home.files().temporaryDirectory()), IsEmpty());
}

TEST_F(ReadingLetters, SavedPartsAreTheSendersBytesUnderTheirBareNames) {
    // This file has the name of the second part, which brings up the question about an existing
    // file.
    home.write(platform::joinPath(attachments, "dados.bin"), "meu");
    // The second part's name carries folders in both styles of slash, and only `dados.bin` may be
    // left of it. The third is named in its header and again in its `begin` line, and the header
    // wins. Its data line opens with `,`, which is 44 - 32 = 12 bytes. The fourth declares a
    // charset, which matters for showing it but not for saving it.
    const auto letter = multipart({
        "Content-Type: text/plain\r\n\r\ntexto",
        "Content-Type: application/octet-stream; name=\"..\\../dados.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
        "\r\nAP8NCj3pYmlu",
        "Content-Type: application/octet-stream; name=velho.bin\r\nContent-Transfer-Encoding: x-uuencode\r\n\r\n"
        "begin 644 outro.bin\r\n, /\\-\"CWI('9E;&AO\r\n`\r\nend",
        "Content-Type: text/plain; charset=iso-8859-1; name=nota.txt\r\nContent-Transfer-Encoding: quoted-printable"
        "\r\n\r\ncaf=E9=\r\n!",
    });
    // Parts 2 to 4 are marked and saved into the folder proposed; the taken name is asked about and changed.
    read(letter, {Key::Enter, '*', Key::Home, ' ', 'g', Key::Enter, 's', 'n', Key::Home, 'n', 'o', 'v', 'o', Key::Enter,
                  Key::Esc});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZJAEXI2), says(Message::QZOK), Not(says(Message::QZERRDSK))));
    // After the refusal to replace, the proposed name can be edited: Home and `novo` put the new
    // letters in front of it, giving `novodados.bin`.
    EXPECT_THAT(home.list(attachments), ElementsAre("dados.bin", "nota.txt", "novodados.bin", "velho.bin"));
    EXPECT_EQ(home.read(platform::joinPath(attachments, "dados.bin")), "meu");
    // The length is given because the zero byte would otherwise end the string. The literal is
    // split because the `b` of `bin` is a hexadecimal digit and would be taken into the escape
    // before it.
    EXPECT_EQ(home.read(platform::joinPath(attachments, "novodados.bin")), std::string("\0\xff\r\n=\xe9"
                                                                                       "bin",
                                                                                       9));
    EXPECT_EQ(home.read(platform::joinPath(attachments, "velho.bin")), std::string("\0\xff\r\n=\xe9 velho", 12));
    // Saving undoes the transfer encoding but not the charset: E9 stays one byte, where a reader
    // would be given the two of UTF-8.
    EXPECT_EQ(home.read(platform::joinPath(attachments, "nota.txt")), "caf\xe9!");
    EXPECT_THAT(leftOver(), IsEmpty());
}

TEST_F(ReadingLetters, APartSavedAmongTheLettersNeverPassesForOne) {
    set("ORBELO", "NOMEDIRETORIO", outbox);
    // The body is a whole letter in itself, so under a letter's extension in a folder of letters
    // it could be listed as mail that had arrived.
    const auto forged = [](std::string_view name) {
        return text::concat("Content-Type: application/octet-stream; name=", name,
                            "\r\n\r\nFrom: banco@x\r\nSubject: Urgente\r\n\r\nClique");
    };
    const auto letter = multipart(
        {"Content-Type: text/plain\r\n\r\ntexto", forged("carta.QEL"), forged("lidaM.qel"), forged("pronta.cpr")});
    // Part 2 is saved beside the letter, and parts 3 and 4 into the send folder.
    read(letter, {Key::Enter, Key::Down, Key::Enter, Key::Enter, Key::Down, '+', Key::Down, '+', 'g', Key::Enter, 's',
                  Key::Esc});
    // The name already has `.txt` added when the user is asked, so the question names the file
    // that will be written.
    EXPECT_THAT(desktop.heard(), AllOf(HasSubstr("Pretendo gravar |carta.QEL.txt|"), HasSubstr("|lidaM.qel.txt|"),
                                       HasSubstr("|pronta.cpr.txt|"), Not(says(Message::QZERRDSK))));
    // The only letter in the inbox is the one that was read, now renamed; the forged one keeps its
    // bytes under a name that is no letter's.
    EXPECT_THAT(home.list(inbox), ElementsAre("aM.qel", "carta.QEL.txt"));
    EXPECT_THAT(home.list(outbox), ElementsAre("lidaM.qel.txt", "pronta.cpr.txt"));
    EXPECT_EQ(home.read(inInbox("carta.QEL.txt")), "From: banco@x\r\nSubject: Urgente\r\n\r\nClique");
}

TEST_F(ReadingLetters, APartSavedAmongTheLettersOfAnotherConfigurationNeverPassesForOne) {
    // The second section describes another configuration with folders of its own. They are known
    // only from this file, so saving must look at every section and not just at the folders in
    // use.
    home.write(home.settingsPath("QUELMAR.INI"), "[casa]\nDIRRECEBE=c:\\zelvin\\recebidas\n[Trab]\n"
                                                 "DIRRECEBE=c:\\trab\\recebidas\nDIRENVIA=@\\trab\\enviadas\n");
    set("ORBELO", "PGMORBELO", R"(c:\familia)");
    // The `@` of DIRENVIA stands for the folder set as PGMORBELO, so `@\trab\enviadas` becomes
    // this path.
    const std::string trabOutbox = R"(c:\familia\trab\enviadas)";
    // The body has the form of an SMTP dialogue, from MAIL FROM to the lone dot, so under a send
    // folder's extension it could pass for a letter ready to go out.
    const auto forged = [](std::string_view name) {
        return text::concat("Content-Type: application/octet-stream; name=", name,
                            "\r\n\r\nMAIL FROM:<a@x>\r\nRCPT TO:<vitima@x>\r\nDATA\r\nSubject: Urgente\r\n\r\n.\r\n");
    };
    // The four names cover the extensions QEL, CPR and ENV, with their letters in mixed case.
    const auto letter = multipart({"Content-Type: text/plain\r\n\r\ntexto", forged("aviso.QEL"), forged("pedido.Cpr"),
                                   forged("feitaM.qEl"), forged("velha.env")});
    // The first folder differs from its setting in case and by a final backslash, so comparing the
    // paths as plain text would miss it.
    for (const auto& folder : {std::string(R"(C:\TRAB\Recebidas\)"), trabOutbox}) {
        ASSERT_TRUE(home.files().makeFolders(folder));
        set("ORBELO", "NOMEDIRETORIO", folder);
        read(letter, {Key::Enter, Key::Down, '+', Key::Down, '+', Key::Down, '+', Key::Down, '+', 'g', Key::Enter, 's',
                      Key::Esc});
        EXPECT_THAT(home.list(folder),
                    ElementsAre("aviso.QEL.txt", "feitaM.qEl.txt", "pedido.Cpr.txt", "velha.env.txt"))
            << folder;
        // The letter was marked read under this name. It goes so that the next round starts with
        // `a.QEL` alone.
        ASSERT_TRUE(home.files().remove(inInbox("aM.qel")));
    }
}

TEST_F(ReadingLetters, APartTakesAnotherPartsFileOnlyWhenTheQuestionNamesThatFile) {
    const auto named = [](std::string_view name, std::string_view body) {
        return text::concat("Content-Type: application/octet-stream; name=", name, "\r\n\r\n", body);
    };
    // The two names differ only in case, so both parts lead to the same file, and the second comes
    // upon what the first has written.
    const auto letter =
        multipart({"Content-Type: text/plain\r\n\r\ntexto", named("x.QEL", "um"), named("X.qel", "dois")});
    read(letter, {Key::Enter, Key::Down, Key::Enter, Key::Enter, Key::Down, Key::Enter, Key::Enter, 'n', Key::Esc,
                  Key::Enter, Key::Enter, 's', Key::Esc});
    const auto heard = desktop.heard();
    // The first part is stored as `x.QEL.txt`. When the other is about to take that file, the
    // question has to give the name as it is on the disk, not the part's own spelling of it.
    EXPECT_THAT(heard, AllOf(HasSubstr("Pretendo gravar |X.qel|"), HasSubstr("Pretendo gravar |x.QEL.txt|"),
                             HasSubstr("O arquivo destino|x.QEL.txt|"), Not(HasSubstr("Pretendo gravar |X.qel.txt"))));
    EXPECT_THAT(heard, Not(HasSubstr("destino|X.qel")));
    EXPECT_THAT(home.list(inbox), ElementsAre("aM.qel", "x.QEL.txt"));
    // The user said yes to the question that named this file, so the later part has replaced the
    // earlier one.
    EXPECT_EQ(home.read(inInbox("x.QEL.txt")), "dois");
}

TEST_F(ReadingLetters, APartNamedBeyondLatin1IsSavedUnderItsRealName) {
    // The same kind of name is written in two ways: percent-encoded with its charset in `name*`,
    // and as a base64 encoded word inside a quoted `name`.
    const auto letter = multipart({
        "Content-Type: text/plain\r\n\r\ntexto",
        "Content-Type: text/plain; name*=utf-8''%E6%97%A5%E6%9C%AC.txt\r\n\r\num",
        "Content-Type: text/plain; name=\"=?utf-8?B?5Lit5paH?=.txt\"\r\n\r\ndois",
    });
    read(letter, {Key::Enter, '*', Key::Home, ' ', 'g', Key::Enter, 's', Key::Esc});
    EXPECT_THAT(desktop.heard(),
                AllOf(says(Message::QZOK), Not(says(Message::QZJAEXI2)), Not(says(Message::QZERRDSK))));
    // The folder is read directly because the names on the disk itself are what is tested, and
    // `fromNativeName` turns each into the form that `home.read` takes. The map puts them in a
    // fixed order, as a directory iterator promises none.
    std::map<std::string, std::string> saved;
    for (const auto& file : std::filesystem::directory_iterator(home.files().nativePath(attachments)))
        saved[file.path().filename()] =
            home.read(platform::joinPath(attachments, platform::fromNativeName(file.path().filename().string())));
    EXPECT_THAT(saved, ElementsAre(testing::Pair("中文.txt", "dois"), testing::Pair("日本.txt", "um")));
}

TEST_F(ReadingLetters, ANameBeyondLatin1LeftAsShownInItsHeaderKeepsItsRealSpelling) {
    const auto letter =
        multipart({"Content-Type: text/plain\r\n\r\ntexto",
                   "Content-Type: application/octet-stream; name*=utf-8''%E6%97%A5%E6%9C%AC.txt\r\n\r\num"});
    // The name is opened for editing in the part's header and accepted unchanged. The screen shows
    // one `?` for each character that it lacks, so taking the field's text as the new name would
    // lose the real one.
    desktop.type(Key::Enter, Key::Down, 'p', Key::Down);
    desktop.then([&] { EXPECT_THAT(screenText(), HasSubstr(":??.txt")); });
    desktop.type(Key::Enter, Key::Enter, Key::Esc, 'l', Key::Enter, Key::Esc);
    read(letter, {});
    EXPECT_THAT(desktop.heard(), AllOf(HasSubstr("Pretendo gravar |??.txt|"), Not(HasSubstr("#U{"))));
    // The two characters are U+65E5 and U+672C, and the program's own spelling of a name holds
    // them as `#U{65E5}#U{672C}`. That spelling belongs in the listing and must not appear on the
    // screen.
    EXPECT_THAT(home.list(inbox), ElementsAre("#U{65E5}#U{672C}.txt", "aM.qel"));
}

TEST_F(ReadingLetters, APartIsRunFromACopyThatCannotPassForAnOption) {
    // Without its folder the first name begins with a dash, and the second holds a blank followed
    // by a dash. A program given either one bare, or split at the blank, could read it as an
    // option.
    const auto letter = multipart({
        "Content-Type: text/plain\r\n\r\ntexto",
        "Content-Type: application/x-sh; name=\"/tmp/-rf.sh\"\r\n\r\necho oi",
        "Content-Type: application/x-msdownload; name=\"a -b.EXE\"\r\n\r\nMZ",
    });
    read(letter, {Key::Enter, Key::Down, 'x', 'n', 'x', 's', Key::Down, 'x', 's', Key::Esc});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZARQVIR), says(Message::QZDESIST)));
    // The first `x` is answered with `n` and starts nothing, so only the two that were agreed to
    // are recorded.
    ASSERT_EQ(given.size(), 2);
    EXPECT_EQ(given[0].front(), "open");
    EXPECT_THAT(given[0].back(), AllOf(StartsWith("/"), EndsWith("/-rf.sh")));
    // The second part is itself the program, so the command has one element, with the blank kept
    // inside the path.
    EXPECT_THAT(given[1], ElementsAre(AllOf(StartsWith("/"), EndsWith("/a -b.EXE"))));
    EXPECT_THAT(shown, ElementsAre("echo oi", "MZ"));
    EXPECT_THAT(leftOver(), IsEmpty());
}

TEST_F(ReadingLetters, AProgramThatCannotStartIsSaidAndLeavesNoScratchFile) {
    // This replaces the recorder, so the test relies on the messages and on the folders alone.
    desktop.onStart = [](const auto&) { return Error::NotFound; };
    read(multipart({"Content-Type: text/html\r\n\r\n<p>oi", "Content-Type: audio/x-wav; name=som.wav\r\n\r\nRIFF"}),
         {Key::Enter, 'l', Key::Down, 'l', 's', Key::Esc});
    EXPECT_THAT(desktop.heard(), says(Message::QZPRGNAO));
    EXPECT_THAT(leftOver(), IsEmpty());
}

TEST_F(ReadingLetters, ALetterStaysUnreadWhenNoneOfItReachedTheUser) {
    using platform::ProcessEnd;
    // The handler holds these two by reference, and the loop over the cases sets them before each
    // reading.
    std::string_view failing; // the program that can't start, or with `failsAtEnd` ends with a failure code
    bool failsAtEnd = false;
    // A program can fail in two ways: it isn't started at all, or it starts and ends badly.
    // `programEnd` is set at every start, so the failure of one program isn't carried over to the
    // next one in the same case.
    desktop.onStart = [&](const FakeDesktop::Command& command) -> Result<> {
        given.push_back(command);
        const bool fails = command.front() == failing;
        desktop.programEnd = fails && failsAtEnd ? ProcessEnd::Failed : ProcessEnd::Ended;
        return fails && !failsAtEnd ? Error::NotFound : Result<>{};
    };
    const auto text = letter("a@x", "oi");
    const auto html = "From: a@x\r\nContent-Type: text/html\r\n\r\n<p>oi\r\n";
    const auto twoParts =
        multipart({"Content-Type: text/plain\r\n\r\ntexto", "Content-Type: audio/x-wav; name=som.wav\r\n\r\nRIFF"});
    // `left` is the one name that the inbox must hold afterwards, and so tells whether the letter
    // was marked read.
    struct Case {
        std::string letter;
        std::vector<Key> keys;
        std::string_view failing;
        bool failsAtEnd;
        Message said;
        std::string_view left;
    };
    // The rows that end in `aM.qel` are those where something got through: the reader fails but
    // the player then takes the second part, or the user leaves the list of parts without asking
    // for a program. In the others each program that was tried failed, so the letter stays
    // `a.QEL`.
    const Case cases[] = {
        {text, {Key::Enter}, "reader", false, Message::QZPRGNAO, "a.QEL"},
        {text, {Key::None, Key::Enter}, "reader", false, Message::QZERRDSK, "a.QEL"}, // None: the disk is full now
        {twoParts, {Key::Enter, 'l', Key::Esc}, "reader", false, Message::QZPRGNAO, "a.QEL"},
        {twoParts, {Key::Enter, 'l', Key::Down, 'l', 's', Key::Esc}, "reader", false, Message::QZPRGNAO, "aM.qel"},
        {twoParts, {Key::Enter, Key::Esc}, "reader", false, Message::QZQPARTE, "aM.qel"},
        {text, {Key::Enter}, "reader", true, Message::QZPRGERR, "a.QEL"},
        {html, {Key::Enter}, "browser", true, Message::QZPRGERR, "a.QEL"},
        {twoParts, {Key::Enter, 'l', Key::Esc}, "reader", true, Message::QZPRGERR, "a.QEL"},
        {twoParts, {Key::Enter, 'e', Key::Esc}, "editor", true, Message::QZPRGERR, "a.QEL"},
        {twoParts, {Key::Enter, Key::Down, 'l', 's', Key::Esc}, "player", true, Message::QZPRGERR, "a.QEL"},
        {twoParts, {Key::Enter, 'l', Key::Down, 'l', 's', Key::Esc}, "reader", true, Message::QZPRGERR, "aM.qel"},
    };
    // The disk counts as full for as long as this holds a value, so a queued step can begin and
    // end that state between two keys.
    std::optional<FullDisk> fullDisk;
    for (const auto& [bytes, keys, program, atEnd, said, left] : cases) {
        failing = program;
        failsAtEnd = atEnd;
        for (const auto key : keys) {
            // `Key::None` is never typed; it marks the point among the keys at which the disk
            // becomes full.
            if (key == Key::None)
                desktop.then([&] { fullDisk.emplace(); });
            else
                desktop.type(key);
        }
        // Queued after the last key of every case, so that the next letter can be written. Where
        // the disk was never filled, this does nothing.
        desktop.then([&] { fullDisk.reset(); });
        read(bytes, {});
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(said), Not(says(Message::QZCARSUM)))) << program;
        EXPECT_THAT(home.list(inbox), ElementsAre(left)) << program;
        // The letter is removed under the name it was just expected to have, since the next case
        // writes `a.QEL` again.
        EXPECT_TRUE(home.files().remove(inInbox(left)));
    }
}

TEST_F(ReadingLetters, AFullDiskIsSaidAndLeavesNothingBehind) {
    std::optional<FullDisk> fullDisk;
    const auto letter = multipart({"Content-Type: text/plain\r\n\r\ntexto",
                                   "Content-Type: image/png; name=a.png"
                                   "\r\nContent-Transfer-Encoding: base64\r\n\r\nAP8NCj3pYmlu"});
    // The letter is opened before the disk fills. Showing the text, showing the image and saving
    // it are then all tried while nothing can be written.
    desktop.type(Key::Enter);
    desktop.then([&] { fullDisk.emplace(); });
    desktop.type('l', Key::Down, 'l', Key::Enter, 'g', Key::Enter);
    desktop.then([&] { fullDisk.reset(); });
    desktop.type(Key::Esc);
    // The check is a step of the script like the keys, so it has to be queued before `read` runs.
    expectHeard(AllOf(says(Message::QZERRDSK), Not(says(Message::QZOK))));
    read(letter, {});
    // No program may be started when the file meant for it could not be written.
    EXPECT_THAT(given, IsEmpty());
    EXPECT_THAT(leftOver(), IsEmpty());
    EXPECT_THAT(home.list(attachments), IsEmpty());
}

TEST_F(ReadingLetters, AUuencodedPartIsSavedWholeAndADamagedOneIsSaidToBeSo) {
    // Mail systems strip the blanks at the ends of lines, each of which stood for zero.
    struct Case {
        std::string_view data;
        std::string saved;
        Message said;
    };
    // `M` announces 77 - 32 = 45 bytes and nothing follows it, so all 45 are zeros. `#` announces
    // 3, and `0V%T` gives `Cat`. In the second case the small `v` is 118 - 32 = 86, beyond the 63
    // that six bits can hold: that line adds nothing, `Cat` is still saved, and the damage is
    // said.
    for (const auto& [data, saved, said] : {Case{"M\r\n#0V%T\r\n`", std::string(45, '\0') + "Cat", Message::QZOK},
                                            Case{"#0V%T\r\n#0v%T\r\n`", "Cat", Message::QZPARDAN}}) {
        const auto part = text::concat("Content-Type: application/octet-stream; name=a.bin\r\n"
                                       "Content-Transfer-Encoding: x-uuencode\r\n\r\nbegin 644 a.bin\r\n",
                                       data, "\r\nend");
        const auto letter = multipart({"Content-Type: text/plain\r\n\r\ntexto", part});
        read(letter, {Key::Enter, 'l', Key::Down, 'l', Key::Enter, 'g', Key::Enter, Key::Esc});
        EXPECT_THAT(desktop.takeHeard(), AllOf(says(said), Not(says(Message::QZERRDSK)))) << data;
        EXPECT_EQ(home.read(platform::joinPath(attachments, "a.bin")), saved) << data;
        // Whatever the letter is called by now, the inbox is emptied for the next case.
        for (const auto& name : home.list(inbox))
            EXPECT_TRUE(home.files().remove(inInbox(name)));
        EXPECT_TRUE(home.files().remove(platform::joinPath(attachments, "a.bin")));
    }
}

TEST_F(ReadingLetters, MediaAndDocumentsGoToTheirProgramsAndNoFileIsReplaced) {
    set("ORBELO", "PROG.MP3", "tocador");
    // The fourth part has this same name, and neither showing it nor the other parts may touch the
    // user's file.
    home.write(inInbox("nota.txt"), "meu");
    read(multipart({
             "Content-Type: text/plain\r\n\r\ntexto",
             "Content-Type: audio/mpeg; name=song.mp3\r\n\r\nID3",
             "Content-Type: application/msword; name=relatorio.DOCX\r\n\r\nPK",
             "Content-Type: text/plain; name=nota.txt\r\n\r\nnova",
         }),
         {Key::Enter, Key::Down, 'l', 's', Key::Down, 'l', 's', Key::Down, 'l', Key::Esc});
    ASSERT_EQ(given.size(), 3);
    // The program set for the extension is chosen by the name `song.mp3`, in place of the usual
    // player.
    EXPECT_EQ(given[0].front(), "tocador");
    // Sound and documents are put beside the letters under scratch names that keep the part's
    // extension, while the text below goes to another folder.
    EXPECT_THAT(given[0].back(), EndsWith("recebidas/$g.mp3"));
    EXPECT_EQ(given[1].front(), "editor");
    EXPECT_THAT(given[1].back(), EndsWith("recebidas/$.DOCX"));
    EXPECT_EQ(given[2].front(), "reader");
    EXPECT_THAT(given[2].back(), Not(HasSubstr("recebidas")));
    EXPECT_THAT(shown, ElementsAre("ID3", "PK", "nova"));
    EXPECT_EQ(home.read(inInbox("nota.txt")), "meu");
    EXPECT_THAT(home.list(home.files().temporaryDirectory()), IsEmpty());
}

TEST_F(ReadingLetters, TheSaveIsOfferedOnlyWhenSomePartsAreDeletedOrWhenAsked) {
    const auto letter = multipart({"Content-Type: text/plain\r\n\r\num", "Content-Type: text/plain\r\n\r\ndois"});
    // The save is not offered when no part is deleted, when all are, or when the deletion is
    // refused. The second row needs no Esc, as the list of parts closes once nothing is left in
    // it. In the last row the first Esc brings the question and the second one declines it.
    const std::pair<std::vector<Key>, bool> cases[] = {
        {{Key::Esc}, false},
        {{'*', 'a', 's'}, false},
        {{'a', 'n', Key::Esc}, false},
        {{Key::CtrlF, Key::Esc}, true},
        {{Key::Down, 'a', 's', Key::Esc, Key::Esc}, true},
    };
    // All the cases run in a single browsing of one letter, so each has to end back in the list of
    // letters, ready for the next Enter.
    for (const auto& [keys, offered] : cases) {
        desktop.type(Key::Enter);
        for (const auto key : keys)
            desktop.type(key);
        expectHeard(offered ? says(Message::QZGRAALT) : Not(says(Message::QZGRAALT)));
    }
    read(letter, {});
}

TEST_F(ReadingLetters, TheMenuOfPartsYieldsTheKeysOfItsRows) {
    const auto letter = multipart({"Content-Type: text/plain\r\n\r\num", "Content-Type: text/plain\r\n\r\ndois"});
    desktop.type(Key::Enter, Key::F9);
    // Nine steps down from the first row lead to the tenth.
    for (int row = 1; row < 10; ++row)
        desktop.type(Key::Down);
    desktop.type(Key::Enter);
    expectHeard(says(Message::QZOPVINV));
    desktop.type(Key::F9, Key::End, Key::Enter); // The last row ends the list of parts.
    read(letter, {});
    EXPECT_THAT(desktop.heard(), says(Message::QZFOLFIM));
}

TEST_F(ReadingLetters, EachPartIsListedAndShownByItsOwnType) {
    // The first type carries a boundary and the word multipart among its parameters, yet it is a
    // page and must not be split. `text` without a subtype and the malformed `<html>` both count
    // as plain text. The two message parts are listed by the type of what they contain.
    const auto parts = multipart({
        "Content-Type: text/html; boundary=\"x\"; charset=\"UTF-8\"; type=\"multipart/alternative\"\r\n\r\n<p>oi</p>",
        "Content-type: text\r\n\r\num",
        "Content-Type: <html>\r\n\r\ndois",
        "Content-Type: message/rfc822\r\n\r\nFrom: a@x\r\nSubject: Dentro\r\n\r\ncarta",
        "Content-Type: message/news\r\n\r\nNewsgroups: a.b\r\nSubject: Artigo\r\n\r\nartigo",
    });
    // The name holds a comma and escaped quotes. The list has to show the quotes without their
    // backslashes and not cut the name at the comma.
    const auto letter = text::replaceAll(parts, "From: Bo <bo@x>", R"(From: "Reis, Ana \"Nina\"" <reis@x>)");
    desktop.type(Key::Enter);
    desktop.then([this] {
        EXPECT_EQ(text::trim(row(3)), R"("Reis, Ana "Nina"" <reis@x>)");
        std::vector<std::string> types;
        // The five parts take rows 6 to 10, with the type in the 20 columns from column 15.
        for (int number = 6; number <= 10; ++number)
            types.emplace_back(text::trim(row(number).substr(15, 20)));
        EXPECT_THAT(types, ElementsAre("text/html", "text/plain", "text/plain", "text/plain", "text/plain"));
    });
    for (int part = 0; part < 5; ++part)
        desktop.type(Key::Enter, Key::Down);
    desktop.type(Key::Esc);
    read(letter, {});
    ASSERT_EQ(given.size(), 5U);
    EXPECT_EQ(given[0].front(), "browser");
    for (std::size_t part = 1; part < given.size(); ++part)
        EXPECT_EQ(given[part].front(), "reader") << part;
    // For a message inside the letter, the reader is given the body alone, without its From and
    // Subject. The page is only searched for its text, because more is put in front of it.
    EXPECT_THAT(shown, ElementsAre(HasSubstr("<p>oi</p>"), "um", "dois", "carta", "artigo"));
}

class ReaderLeftRunning : public ReadingLetters {
protected:
    /// The user is back in our window a second after the reader started, and it ends 10 s after its start. True when
    /// its file was still there as it ended.
    bool readWithReaderLeftRunning(platform::ProcessEnd end) {
        using namespace std::chrono_literals;
        // Empty until the reader starts; both conditions below test it first, as they may be asked
        // before then.
        std::optional<std::chrono::milliseconds> endsAt;
        std::string file;
        bool wasThereAtItsEnd = false;
        desktop.onStart = [&](const FakeDesktop::Command& command) {
            file = command.back();
            endsAt = desktop.elapsed() + 10s;
            return Result<>{};
        };
        // The first time this is asked at or after the end, it looks for the file before answering
        // that the reader has ended. A check made after `read` would come too late, since the file
        // is removed by then.
        desktop.isProgramRunning = [&] {
            if (endsAt && desktop.elapsed() >= *endsAt && !wasThereAtItsEnd)
                wasThereAtItsEnd = home.files().exists(file);
            return endsAt && desktop.elapsed() < *endsAt;
        };
        desktop.programEnd = end;
        desktop.type(Key::Enter);
        // The end is set 10 s after the start, so `*endsAt - 9s` is one second after it, while the
        // reader is still running.
        desktop.interruptWhen([&] { return endsAt && desktop.elapsed() > *endsAt - 9s; }, 'x');
        read("From: Bia <bia@x>\r\nSubject: Festa\r\n\r\nOi\r\n", {});
        return wasThereAtItsEnd;
    }
};

TEST_F(ReaderLeftRunning, KeepsItsFileAndMarksTheLetterReadWhenItEndsWell) {
    // The file has to outlive the user's return to the window, and the letter is marked read
    // although the reader ended only later.
    EXPECT_TRUE(readWithReaderLeftRunning(platform::ProcessEnd::Ended));
    EXPECT_THAT(leftOver(), IsEmpty());
    EXPECT_THAT(home.list(inbox), ElementsAre("aM.qel"));
    EXPECT_THAT(desktop.heard(), Not(says(Message::QZPRGERR)));
}

TEST_F(ReaderLeftRunning, KeepsItsFileAndLeavesTheLetterUnreadWhenItFailsWhichIsSaidThen) {
    EXPECT_TRUE(readWithReaderLeftRunning(platform::ProcessEnd::Failed));
    EXPECT_THAT(leftOver(), IsEmpty());
    EXPECT_THAT(home.list(inbox), ElementsAre("a.QEL"));
    // The failure is said right before the closing message of the browsing, so it is still
    // reported although the user had long moved on.
    EXPECT_THAT(desktop.heard(), HasSubstr(text::concat(getMessageText(Message::QZPRGERR), "|Folheamento terminado")));
}

TEST_F(ReadingLetters, AnItemOfTheHeaderSaysWhatItOpensForEditing) {
    // `p` opens the header of the first part, Down goes to its file name and Enter starts the
    // editing, which Esc then gives up.
    desktop.type(Key::Enter, 'p', Key::Down, Key::Enter, Key::Esc, Key::Esc);
    read(multipart({"Content-Type: text/plain\r\n\r\ntexto", "Content-Type: image/png; name=a.png\r\n\r\nPNG"}), {});
    EXPECT_THAT(desktop.heard(), HasSubstr("Editando o item |Filename|"));
}

TEST_F(ReadingLetters, TheHeaderOfAMessageInsideTellsItsOwnSizeAndDate) {
    // The first message inside has 31 bytes of From, 38 of Date, an empty line of 2 and `carta`,
    // 76 in all. The second has 40, 2 and 8, which is 50. Its encoded name holds a comma and must
    // therefore be shown in quotes.
    const auto letter = multipart({
        "Content-Type: text/plain\r\n\r\ntexto",
        "Content-Type: message/rfc822\r\n\r\nFrom: \"Silva, Jo\xE3o\" <silva@x>\r\n"
        "Date: Mon, 8 Jan 2024 14:22:33 -0300\r\n\r\ncarta",
        "Content-Type: message/rfc822\r\n\r\nFrom: =?utf-8?Q?Reis=2C_Ana?= <reis@x>\r\n\r\nsem data",
    });
    const auto expectItems = [this](const std::vector<std::string>& items) {
        // `items` is copied into the step, which runs only during `read`, when the caller's list
        // is gone.
        desktop.then([this, items] {
            for (const auto& item : items)
                EXPECT_THAT(screenText(), HasSubstr(item));
            // A message without a date must be shown as undefined, not with the day on which the
            // count of time begins.
            EXPECT_THAT(screenText(), Not(HasSubstr("1970")));
        });
    };
    desktop.type(Key::Enter, Key::Down, 'p');
    expectItems({"From                     :\"Silva, Jo\xE3o\" <silva@x>", "Tamanho                  :76\n",
                 "Data do arquivo          :Segunda 8/1/2024\n"});
    desktop.type(Key::Esc, Key::Down, 'p');
    expectItems({"From                     :\"Reis, Ana\" <reis@x>", "Tamanho                  :50\n",
                 "Data do arquivo          :N\xE3o definido\n"});
    desktop.type(Key::Esc, Key::Esc);
    read(letter, {});
}

// Deletes parts of a letter and checks the file that saving produces, byte for byte.
class SavingEditedLetters : public ReadingLetters {
protected:
    // This part holds UTF-8, while the added field of `original` holds a Latin-1 byte. Converting
    // the letter as a whole during a save would damage one or the other.
    static constexpr std::string_view kept1 = "Content-Type: text/plain; charset=utf-8\r\n\r\nolá";
    static constexpr std::string_view removed = "Content-Type: image/png; name=a.png\r\n\r\nPNG";
    static constexpr std::string_view kept3 = "Content-Type: application/zip; name=b.zip\r\n\r\nZIP";

    const std::string original = multipart({kept1, removed, kept3}, "X-Nome: Jos\xe9\r\n");
    const platform::Timestamp arrival = desktop.startTime + std::chrono::minutes(1);

    /// Deletes the second part and answers the questions about saving.
    void deleteSecondPartAndSave(std::initializer_list<Key> answers) {
        // Esc leaves the list of parts and brings the question of saving, which `s` accepts. The
        // answers then choose the form, `o` for the original or `s` for the simplified one, and
        // settle the file's name.
        desktop.type(Key::Enter, Key::Down, 'a', 's', Key::Esc, 's');
        for (const auto key : answers)
            desktop.type(key);
        read(original, {});
    }
};

TEST_F(SavingEditedLetters, TheOriginalFormKeepsEveryOtherByte) {
    deleteSecondPartAndSave({'o', Key::Enter});
    EXPECT_THAT(desktop.heard(), says(Message::QZARQGRA));
    // Only the deleted part goes, along with its boundary line; the preamble and the Latin-1 byte
    // stay as they were.
    EXPECT_EQ(home.read(inInbox("aM.qel")), multipart({kept1, kept3}, "X-Nome: Jos\xe9\r\n"));
    EXPECT_EQ(home.files().info(inInbox("aM.qel"))->modified, arrival); // It keeps its place in the list.
}

TEST_F(SavingEditedLetters, TheSimplifiedFormGoesToANewNameAndLeavesTheLetter) {
    // The three Backspaces take the extension off the proposed name and leave `a.`, so the new
    // file is `a.BAK`.
    deleteSecondPartAndSave({'s', Key::End, Key::Backspace, Key::Backspace, Key::Backspace, 'B', 'A', 'K', Key::Enter});
    EXPECT_EQ(home.read(inInbox("aM.qel")), original);
    EXPECT_EQ(home.read(inInbox("a.BAK")),
              text::concat("From: Bo <bo@x>\r\nSubject: partes\r\nX-Nome: Jos\xe9\r\n",
                           "Content-Type: multipart/mixed; boundary=b\r\n\r\npreambulo\r\n--b\r\n", kept1,
                           "\r\n--b\r\n", kept3, "\r\n--b--\r\n"));
}

TEST_F(SavingEditedLetters, AForwardSentBareKeepsItsOriginalForm) {
    // The forwarded letter is the whole body here, with no multipart around it. The parts listed
    // are its own, and the header above it has to be put back when they are saved.
    const auto header = "From: Ana <ana@x>\r\nSubject: Fw\r\nContent-Type: message/rfc822\r\n\r\n"s;
    desktop.type(Key::Enter, Key::Down, 'a', 's', Key::Esc, 's', 'o', Key::Enter);
    read(header + original, {});
    EXPECT_EQ(home.read(inInbox("aM.qel")), header + multipart({kept1, kept3}, "X-Nome: Jos\xe9\r\n"));
}

TEST_F(SavingEditedLetters, TheSimplifiedFormOfAForwardSentBareKeepsTheForwardsHeaderOverTheMessage) {
    const auto header = "From: Ana <ana@x>\r\nSubject: Fw\r\nContent-Type: message/rfc822\r\n\r\n"s;
    desktop.type(Key::Enter, Key::Down, 'a', 's', Key::Esc, 's', 's', Key::Enter);
    read(header + original, {});
    EXPECT_EQ(home.read(inInbox("aM.qel")), header + multipart({kept1, kept3}, "X-Nome: Jos\xe9\r\n"));
}

TEST_F(SavingEditedLetters, TheSimplifiedFormKeepsAMessageInsideWithItsHeader) {
    // The inner boundary is `c`, so it can't be mistaken for the outer `b`. No line break follows
    // the last one, because `multipart` adds it.
    const auto bank = [](std::initializer_list<std::string_view> parts) {
        auto message = "Content-Type: message/rfc822\r\n\r\nFrom: banco@x\r\nSubject: Boleto\r\n"
                       "Content-Type: multipart/mixed; boundary=c\r\n\r\n"s;
        for (const auto part : parts)
            message += text::concat("--c\r\n", part, "\r\n");
        return message + "--c--";
    };
    const auto text = "Content-Type: text/plain\r\n\r\nPague"s;
    const auto pdf = "Content-Type: application/pdf; name=boleto.pdf\r\n\r\nPDF"s;
    const auto letter = multipart({"Content-Type: text/plain\r\n\r\nOlha isso.", bank({text, pdf})});
    // Bia's own text is deleted, or the bank's.
    for (const auto& [keys, saved] : CasesOf<std::vector<Key>, std::string>{
             {{Key::Enter, 'a', 's'}, multipart({bank({text, pdf})})},
             {{Key::Enter, Key::Down, 'a', 's'},
              multipart({"Content-Type: text/plain\r\n\r\nOlha isso.", bank({pdf})})},
         }) {
        for (const auto key : keys)
            desktop.type(key);
        desktop.type(Key::Esc, 's', 's', Key::Enter);
        read(letter, {});
        EXPECT_EQ(home.read(inInbox("aM.qel")), saved);
        ASSERT_TRUE(home.files().remove(inInbox("aM.qel")));
    }
}

TEST_F(SavingEditedLetters, AFullDiskLeavesTheLetterWhole) {
    std::optional<FullDisk> fullDisk;
    desktop.type(Key::Enter, Key::Down, 'a', 's', Key::Esc, 's', 'o');
    // The disk fills after the form is chosen and just before Enter accepts the name, so it is the
    // writing itself that fails. The letter must not have been cut short or replaced by then.
    desktop.then([&] { fullDisk.emplace(); });
    desktop.type(Key::Enter);
    desktop.then([&] { fullDisk.reset(); });
    read(original, {});
    EXPECT_THAT(desktop.heard(), AllOf(says(Message::QZERRDSK), Not(says(Message::QZARQGRA))));
    EXPECT_EQ(home.read(inInbox("aM.qel")), original);
    EXPECT_THAT(leftOver(), IsEmpty());
}

TEST_F(SavingEditedLetters, APartWhoseAlternativesAreAllDeletedGoesAndAPreparedLetterKeepsItsEnd) {
    // Each alternative has its own row in the list, and both are marked and deleted. The part that
    // held them is then empty and must go as well, not stay behind as a multipart without parts.
    const auto alternatives = "Content-Type: multipart/alternative; boundary=c\r\n\r\n--c\r\nContent-Type: text/plain"
                              "\r\n\r\noi\r\n--c\r\nContent-Type: text/html\r\n\r\n<p>oi\r\n--c--";
    // The lone dot comes after the closing boundary, outside every part, so it is lost if only the
    // parts are written back.
    add("a.CPR", multipart({alternatives, kept3}) + ".\r\n", outbox);
    desktop.type(Key::Enter, ' ', Key::Down, ' ', 'a', 's', Key::Esc, 's', 'o', Key::Enter);
    browse(LetterKind::Prepared);
    EXPECT_EQ(home.read(platform::joinPath(outbox, "a.CPR")), multipart({kept3}) + ".\r\n");
}

} // namespace
} // namespace quelmar::test
