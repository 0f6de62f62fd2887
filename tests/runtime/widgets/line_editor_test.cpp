/*
 * Checks the speaking and the silent line editor, the functions that read a line or a number with
 * them, and the opening of a target found in the text. Most tests are tables: a row gives the
 * starting text, the keys, the text expected afterwards and the transcript of speech and sounds.
 * Keys are queued before the editor is called, since it consumes them until one of them ends the
 * editing. The clipboard, the transcript and the list of started programs live in the fake desktop
 * and carry over between rows, so they are emptied or set anew where that matters.
 */
#include "runtime/widgets/line_editor.h"

#include "runtime/widgets/open_target.h"
#include "tests/runtime/widgets/widget_fixture.h"

namespace quelmar::runtime {
namespace {

using Command = test::FakeDesktop::Command;
using Editor = Key (*)(Runtime&, std::string&, const Field&);

// One row of a table. The keys leave out the closing Enter, which check adds itself.
struct Edit {
    std::string_view before;
    Keys keys;
    std::string_view after;
    std::string_view heard;
};

class LineEditorTest : public WidgetFixture {
protected:
    // Runs each row on its own copy of the text, because the editor changes the string in place.
    // The Enter queued last ends the editing and must be the key returned. Taking the transcript
    // also empties it, so a row never sees the speech of the one before.
    void check(Editor editor, const Field& field, const std::vector<Edit>& edits) {
        for (const auto& edit : edits) {
            // The distance from the start of the table is the row's index, which a failure then
            // reports.
            SCOPED_TRACE(&edit - edits.data());
            std::string text(edit.before);
            type(edit.keys);
            desktop.type(Key::Enter);
            EXPECT_EQ(editor(runtime(), text, field), Key::Enter);
            EXPECT_EQ(text, edit.after);
            EXPECT_EQ(desktop.takeHeard(), edit.heard);
        }
    }
};

// A character typed as the very first key replaces the old text, as "né " does with "old", and the
// blank at the end is dropped from the result. After a cursor key, typing inserts instead: Right
// and b turn "ac" into "abc". CtrlD erases from the cursor onwards, CtrlS what is before it, and
// CtrlU brings back what CtrlY cleared, with the cursor in front. CtrlBackspace takes "bc" with
// one of its blanks, leaving "a d".
TEST_F(LineEditorTest, TypesAndErasesAloud) {
    check(editField, {},
          {
              {"old", {"né "_l1}, "né"_l1, "<n>|<é>|< >"_l1},
              {"ac", {Key::Right, 'b'}, "abc", "<a>|<b>"},
              {"ab", {Key::End, Key::Backspace, Key::Home, Key::Backspace}, "a", "<click>|<_DEL>|<b>|<beep>|<beep>"},
              {"ab", {Key::Delete}, "b", "<_DEL>|<a>"},
              {"abc", {Key::Right, Key::CtrlD, 'x'}, "ax", "<a>|<_APFCPO>|<x>"},
              {"abc", {Key::Right, Key::CtrlS, 'x'}, "xbc", "<a>|<_APICPO>|<x>"},
              {"abc", {Key::CtrlY, Key::CtrlU, 'x'}, "xabc", "<_CPOAPA>|<beep>|<beep>|<beep>|<x>"},
              {"a bc d",
               {Key::End, Key::Left, Key::Left, Key::CtrlBackspace},
               "a d",
               "<click>|<d>|< >|<_DEL>|<b>|<c>|< >"},
              {"", {Key::F4, 'a', Key::F4, 'b'}, "ab", "<_FALDLG>|<_FALACI>|<b>"},
              {"ab", {"ßÞ"_l1, Key::CtrlA, Key::Alt1, Key::AltQ, '/'}, "/ab", "ab|</>"},
          });
}

// A selection is erased as a whole and spoken from left to right, whichever way it was made: "dia"
// is selected as a, i, d but erased as d, i, a. Backspace with a selection takes only the
// selection, so the second Backspace in "bom dia" is the one that removes the i. With nothing
// selected at the end of the text, Delete just beeps.
TEST_F(LineEditorTest, DeleteAndBackspaceEraseTheSelection) {
    const auto shiftRight = shift(Key::Right);
    const auto shiftLeft = shift(Key::Left);
    check(editField, {},
          {
              {"abcdef", {shiftRight, shiftRight, shiftRight, Key::Delete}, "def", "<a>|<b>|<c>|<_DEL>|<a>|<b>|<c>"},
              {"bom dia",
               {Key::End, shiftLeft, shiftLeft, shiftLeft, Key::Delete},
               "bom",
               "<click>|<a>|<i>|<d>|<_DEL>|<d>|<i>|<a>"},
              {"bom dia",
               {Key::End, shiftLeft, Key::Backspace, Key::Backspace},
               "bom d",
               "<click>|<a>|<_DEL>|<a>|<_DEL>|<i>"},
              {"ab", {Key::End, Key::Delete, Key::Left, Key::Delete}, "a", "<click>|<beep>|<b>|<_DEL>|<b>"},
              {"a b", {Key::Right, Key::Delete}, "ab", "<a>|<_DEL>|< >"},
          });
    check(editSilentField, {}, {{"ab", {Key::End, Key::Delete}, "ab", "<beep>"}});
}

// Typing at the end of a full field is refused with a beep, but inserting inside it pushes the end
// out: "abcdef" is held to "abc", and x after the a gives "axb".
TEST_F(LineEditorTest, KeepsToTheFieldsLength) {
    check(editField, {.maxLength = 3},
          {
              {"", {"abcd", Key::Delete}, "abc", "<a>|<b>|<c>|<beep>|<beep>"},
              {"abcdef", {Key::Right, 'x', Key::Right}, "axb", "<a>|<x>|<beep>"},
          });
}

TEST_F(LineEditorTest, ReadsTheFieldOnRequest) {
    // Five presses for four items: "pé", then CD spelt by letter, "-12" and the comma. The fifth
    // finds nothing more and beeps, and the closing 11 is the answer to CtrlK.
    const Keys items = {Key::F1, Key::F1, Key::F1, Key::F1, Key::F1, Key::CtrlK};
    const Keys words = {Key::CtrlRight, Key::CtrlRight, Key::CtrlRight, Key::CtrlLeft, Key::CtrlLeft, Key::CtrlLeft};
    check(editField, {},
          {
              {"pé CD -12, "_l1, items, "pé CD -12,"_l1, "pé|<C>|<D>|-12|<,>|<beep>|11"_l1},
              {"um 22", words, "um 22", "<click>|um |<beep>|22|<beep>|<click>|22|um |<beep>|<click>"},
              {"a1", {alt(Key::Right), alt(Key::Right), Key::CtrlF1}, "a1", "<_FON97>|<1>|a1"},
              {"1-#", {Key::CtrlBackslash}, "1-#", "<dtmf_1>|<dtmf_#>"},
          });
}

TEST_F(LineEditorTest, ChangesNothingThatIsNotEditable) {
    // Pasting an empty clipboard changes nothing even in an editable field, so without this text
    // the CtrlV below would prove nothing.
    desktop.clipboard = "x";
    const Keys keys = {'x',        Key::Delete, Key::Right, Key::Backspace,     Key::CtrlD,        Key::CtrlS,
                       Key::CtrlY, Key::CtrlU,  Key::CtrlV, Key::CtrlBackspace, shift(Key::Right), shift(Key::Delete)};
    check(editField, {.editable = false}, {{"abc", keys, "abc", "<a>|<click>|<a>"}});
}

// Without a selection CtrlC copies the whole text plus a line end, as after shift End and Left.
// Pasting takes the first line of the clipboard, replaces a selection, and leaves the pasted part
// selected, which is why CtrlC right after it copies "XY". Pasting as the first key replaces the
// old text, like typing. Cutting with shift Delete leaves the clipboard as it was.
TEST_F(LineEditorTest, CopiesAndPastesTheSelection) {
    struct Case {
        Keys keys;
        std::string_view clipboard, text, clipboardAfter;
    };
    // Far more than fits: after the a there is room for 8 - 1 = 7 characters, so seven z go in and
    // "bcde" is pushed out.
    const std::string huge(1'000'000, 'z');
    const Case cases[] = {
        {{Key::Right, shift(Key::Right), shift(Key::Right), Key::CtrlC}, "", "abcde", "bc"},
        {{Key::End, Key::Left, shift(Key::Home), Key::CtrlInsert}, "", "abcde", "abcd"},
        {{shift(Key::End), Key::Left, Key::CtrlC}, "", "abcde", "abcde\r\n"},
        {{Key::End, shift(Key::Left), shift(Key::Left), Key::CtrlV}, "X\r\nY", "abcX", "X\r\nY"},
        {{Key::Right, Key::ShiftInsert, Key::CtrlC}, "XY\n", "aXYbcde", "XY"},
        {{Key::Right, shift(Key::Right), shift(Key::Right), shift(Key::Delete)}, "", "ade", ""},
        {{Key::CtrlV}, "X", "X", "X"},
        {{Key::Right, Key::CtrlV}, "", "abcde", ""},
        {{Key::Right, Key::CtrlV, Key::CtrlC}, huge, "azzzzzzz", "zzzzzzz"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        std::string text = "abcde";
        desktop.clipboard = row.clipboard;
        type(row.keys);
        desktop.type(Key::Enter);
        editField(runtime(), text, {.maxLength = 8});
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(desktop.clipboard, row.clipboardAfter);
    }
}

TEST_F(LineEditorTest, ScrollsSidewaysAndShowsTheSelection) {
    // The words right of the prompt must vanish, also those beyond the four columns of the field:
    // the row is expected to end after "abcd".
    console().write("Nome: and more");
    std::string text = "abcdefgh";
    expectRow(1, "Nome: abcd");
    // Four columns show "efgh" of the eight letters, so the selected h is in column 10 and the g
    // in column 9 keeps the plain colours. Leaving the field scrolls back to its start.
    desktop.type(Key::End, shift(Key::Left));
    expectRow(1, "Nome: efgh");
    expectColours({9, 1}, {});
    expectColours({10, 1}, {.background = Colour::DarkGrey});
    desktop.type(Key::Tab);
    editField(runtime(), text, {.at = Position{7, 1}, .width = 4});
    EXPECT_EQ(row(1), "Nome: abcd");
    EXPECT_EQ(console().cursor(), (Position{7, 1}));
}

TEST_F(LineEditorTest, ReturnsTheKeysThatItHasNoUseFor) {
    std::string text;
    for (const Key key : {Key::Esc, Key::CtrlEnter, Key::Up, Key::PageDown, Key::F9, Key::CtrlF9}) {
        // Queued twice because each of the two editors below consumes one.
        desktop.type(key, key);
        EXPECT_EQ(editField(runtime(), text), key);
        EXPECT_EQ(editSilentField(runtime(), text), key);
    }
    desktop.type(Key::CtrlF8);
    EXPECT_EQ(editSilentField(runtime(), text), Key::CtrlF8);
    // The modifier does not come back as a flag on F1: the editor returns a special code of its
    // own for the pair.
    console().pushKey(alt(Key::F1));
    EXPECT_EQ(editField(runtime(), text), Key::fromSpecialCode(104));
}

TEST_F(LineEditorTest, RestartsSpeechAtTheSpeedTyped) {
    set("SINTETIZADOR", "RAPIDINHO5", "SIM");
    // Answers the question about speed, then types a line, and returns the sample rate of the last
    // sound played.
    const auto rateAfter = [&](Key answer) {
        desktop.type(Key::CtrlF4, answer, 'a', Key::Enter);
        EXPECT_EQ(readLineSpoken(runtime()), "a");
        return desktop.played.back().format.rate;
    };
    const auto slow = rateAfter('1');
    const auto fast = rateAfter('5');
    EXPECT_GT(fast, slow);
    // Esc leaves the speed as it is, so this must follow the fast answer and not the slow one.
    EXPECT_EQ(rateAfter(Key::Esc), fast);
}

TEST_F(LineEditorTest, ReadsALineOrANumber) {
    console().write("? ");
    // Esc makes the line reader return an empty text, yet the number reader still takes the 12
    // typed before it. The number reader ignores blanks around the digits but gives no value for
    // "12a". The 80 letters are returned in full although the row shows 78.
    desktop.type("abc", Key::Esc, std::string(80, 'x'), Key::Enter, " 12 ", Key::Esc, "12a", Key::Enter);
    EXPECT_EQ(readLineSpoken(runtime()), "");
    EXPECT_EQ(readLineSpoken(runtime()), std::string(80, 'x'));
    EXPECT_EQ(readIntSpoken(runtime()), 12);
    EXPECT_EQ(readIntSpoken(runtime()), std::nullopt);
    EXPECT_EQ(row(1), "?");
    EXPECT_EQ(row(2), std::string(78, 'x'));
}

TEST_F(LineEditorTest, OpensWhatIsUnderTheCursor) {
    set("ORBELO", "PROG.HTM", "");
    set("ORBELO", "PROG.TXT", "reader -r");
    for (const auto* name : {"a.txt", "a.odt", "a.exe"})
        home.write(text::concat("c:\\my files\\", name), "");
    const auto folder = home.folders().driveC + "/my files/";
    const CasesOf<std::string, std::vector<Command>> cases = {
        {"(www.a.br).", {{"open", "http://www.a.br"}}},
        {"<https://a.br/x> y", {{"open", "https://a.br/x"}}},
        {"a.txt", {{"reader", "-r", folder + "a.txt"}}},
        {"a.odt", {{"open", folder + "a.odt"}}},
        {"a.exe", {{folder + "a.exe"}}},
        {"ana@b.com", {}},
        {"-*-", {}},
    };
    for (auto [text, started] : cases) {
        desktop.type(Key::Right, Key::CtrlF3, Key::Enter);
        editField(runtime(), text, {.directory = "c:\\my files"});
        // Emptying the list here keeps one row's programs out of the next comparison.
        EXPECT_EQ(std::exchange(desktop.started, {}), started) << text;
    }
    set("ORBELO", "PROG.HTM", "browser");
    openTarget(runtime(), "www.a.br", "c:\\");
    EXPECT_EQ(desktop.started, (std::vector<Command>{{"browser", "www.a.br"}}));
}

// Typing is silent here, while erasing and the reading keys are still heard. CtrlBackspace erases
// no word but enters the character 0x7F. Pasting replaces the whole text even after End, again
// with the first line only, and CtrlC copies the text without a line end.
TEST_F(LineEditorTest, TheMuteEditorSpeaksOnlyWhenAsked) {
    desktop.clipboard = "new\nline";
    check(editSilentField, {},
          {
              {"", {"abc", Key::Backspace, Key::Home, Key::Delete, Key::End, 'x'}, "bx", "<_DEL>|<_DEL>"},
              {"old", {'x', Key::CtrlBackspace}, "x\x7F", "<click>|<click>"},
              {"a b",
               {Key::Right, Key::CtrlRight, 'x', Key::CtrlLeft, Key::F1, Key::CtrlRight, Key::CtrlF1},
               "a xb",
               "<a>|<click>|<click>|<x>|<b>|<beep>|a xb"},
              {"", {Key::F4, 'a', Key::F4}, "a", "<_FALACI>|<_FALDLG>"},
              {"old", {Key::End, Key::CtrlV, '!', Key::CtrlC}, "new!", ""},
          });
    EXPECT_EQ(desktop.clipboard, "new!");
    // Speech is shared by the widgets, so the echo must be on again after these silent edits, the
    // row with F4 included.
    EXPECT_TRUE(speech().echoTyping);
}

TEST_F(LineEditorTest, APasswordNeverReachesTheScreen) {
    set("VIDEO", "CORESFIXAS", "SIM");
    std::string password;
    // The blank and Esc go to what alt CtrlF9 opens and not to the editor: the password gains
    // nothing and the editing goes on until Enter. The sounds match a screen review, one beep on
    // opening and two on leaving.
    desktop.type("segredo", alt(Key::CtrlF9));
    expectRow(1, "");
    desktop.type(' ', Key::Esc, Key::Enter);
    editSilentField(runtime(), password);
    EXPECT_EQ(password, "segredo");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(desktop.heard(), "<beep>|<click>|<beep>|<beep>");
}

} // namespace
} // namespace quelmar::runtime
