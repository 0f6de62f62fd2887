/*
 * Drives the file chooser with typed keys and checks the name it returns, what is heard, and the
 * rows and colours on the screen. The user first types a name or pattern and may then move on to a
 * list of matching files, where a file is spoken as it is reached. The files are made in a private
 * home, and their names include accents, mixed case and characters that can be shown only as a
 * substitute.
 */
#include "runtime/widgets/file_chooser.h"

#include "platform/path.h"
#include "tests/runtime/widgets/widget_fixture.h"

namespace quelmar::runtime {
namespace {

class FileChooserTest : public WidgetFixture {
protected:
    FileChooserTest() {
        // The list is sorted without regard to case or accents, so "água.wav" comes first and
        // "Zeta.WAV" last. In the subfolder, two names differ just in their apostrophe and look
        // the same on the screen.
        for (const std::string_view name : {"Zeta.WAV"_l1, "água.wav"_l1, "bloco"_l1, "b.txt"_l1,
                                            "sub\\#U{4E2D}.txt"_l1, "sub\\it#U{2019}s.txt"_l1, "sub\\it's.txt"_l1})
            home.write(platform::joinPath(folder, name), "");
        // Keeps typed characters out of the transcript, which then holds what the chooser itself
        // says.
        speech().echoTyping = false;
    }

    static constexpr std::string_view folder = R"(c:\docs)";
};

TEST_F(FileChooserTest, GivesTheNameTypedOrChosen) {
    struct Case {
        Keys keys;
        std::string_view name, heard;
    };
    const auto linuxFolder = home.folders().driveC + "/docs/sub";
    const auto linuxFile = linuxFolder + "/#U{4E2D}.txt";
    // A file chosen in the starting folder comes back as a bare name, one from elsewhere with its
    // path in the style that was typed. A typed name needn't exist; it is returned without the
    // blanks around it. Esc gives an empty name while typing, but in the list it gives back the
    // typed text. When nothing matches, Tab alone ends the input, as with "b.txt\".
    const Case cases[] = {
        {{Key::Enter}, "", ""},
        {{"b.txt", Key::Esc}, "", ""},
        {{" none.txt ", Key::Enter}, "none.txt", ""},
        {{"SUB", Key::Enter}, "SUB\\", ""},
        {{Key::Down, Key::Down, Key::Down, Key::Enter}, "bloco", "água.wav|b.txt|bloco"_l1},
        {{"*.wav", Key::Enter, Key::Down, Key::Enter}, "Zeta.WAV", "água.wav|Zeta.WAV"_l1},
        {{"ÁG?A"_l1, Key::Tab, Key::Enter}, "água.wav"_l1, "água.wav"_l1},
        {{"bl*.*", Key::Enter, Key::Down, Key::Enter}, "", "bloco|<beep>"},
        {{"sub", Key::Tab, Key::Enter}, R"(c:\docs\sub\#U{4E2D}.txt)", "?.txt"},
        {{linuxFolder, Key::Tab, Key::Enter}, linuxFile, "?.txt"},
        {{"sub/", Key::Tab, Key::Esc}, "sub/", "?.txt"},
        // Names that look alike: each is reached, and typed as it is shown.
        {{"sub\\it's", Key::Tab, Key::Enter}, R"(c:\docs\sub\it#U{2019}s.txt)", "it's.txt"},
        {{"sub\\it's", Key::Tab, Key::Down, Key::Enter}, R"(c:\docs\sub\it's.txt)", "it's.txt|it's.txt"},
        {{"none/*", Key::Enter}, "none/", ""},
        {{"b.txt\\", Key::Tab}, "b.txt\\", ""},
        {{"b", Key::Tab, Key::Tab, "x", Key::Enter}, "x", "b.txt|<click>|<click>"},
        // An initial that no file further has leaves the place as it was.
        {{Key::Tab, Key::Down, Key::F5, 'q', Key::Enter}, "b.txt", "água.wav|b.txt|<beep>"_l1},
        {{Key::Tab, Key::End, Key::F5, 'a', Key::Up, Key::Enter}, "bloco", "água.wav|Zeta.WAV|<beep>|bloco"_l1},
    };
    for (const auto& row : cases) {
        // Names the row by its index when a check fails.
        SCOPED_TRACE(&row - cases);
        type(row.keys);
        EXPECT_EQ(readFileName(runtime(), 3, folder), row.name);
        EXPECT_EQ(desktop.takeHeard(), row.heard);
        // Holds for Enter, Esc and Tab alike: the key that ended the chooser is remembered.
        EXPECT_EQ(runtime().widgetMemory.lastChooserKey, row.keys.all().back());
    }
}

TEST_F(FileChooserTest, SearchesSpellsAndMarks) {
    // An initial that nothing further has beeps, and one without an accent finds the accented one.
    desktop.type(Key::Tab, Key::F5, 'B', Key::Left, Key::CtrlF5, Key::CtrlF5, '?', Key::Home, Key::Up, Key::F5, 'a');
    expectHeard("água.wav|b.txt|<b>|<.>|<t>|<x>|<t>|bloco|<beep>|bloco|água.wav|<beep>|água.wav"_l1);
    desktop.type(Key::Home, shift(Key::Down), shift(Key::Down), shift(Key::Up));
    expectHeard("água.wav|<beep>|<beep>|b.txt|<beep>|bloco|<click>|<beep>|b.txt"_l1);
    expectRow(1, " água.wav"_l1);
    // Column 80 has the colour too, so it fills the row to its end.
    expectColours({80, 1}, {Colour::Green, Colour::Brown});
    // Two steps down and one up leave the place on the second row, and the third row is white
    // again.
    expectColours({1, 2}, {Colour::Yellow, Colour::Brown});
    expectColours({1, 3}, {Colour::White, Colour::Brown});
    desktop.type('/', shift(Key::End), ' ');
    expectHeard("b.txt|<beep>|<beep>|Zeta.WAV|Zeta.WAV");
    expectRow(1, " b.txt");
    expectColours({1, 1}, {Colour::Green, Colour::Brown});
    // The keys and checks above are lined up first and take effect while the chooser runs. This
    // last key lets it end.
    desktop.type(Key::Esc);
    readFileName(runtime(), 3, folder);
    // The list must be gone from the screen once the chooser returns.
    EXPECT_EQ(text::trim(screenText()), "");
}

TEST_F(FileChooserTest, ShowsEachNameAsItIsSpoken) {
    desktop.type("sub\\", Key::Tab);
    expectRow(1, " ?.txt");
    // Two rows alike are two different files, so the second must not be taken for a duplicate and
    // left out.
    expectRow(2, " it's.txt");
    expectRow(3, " it's.txt");
    desktop.type(Key::Esc);
    EXPECT_EQ(readFileName(runtime(), 3, folder), "sub\\");
}

} // namespace
} // namespace quelmar::runtime
