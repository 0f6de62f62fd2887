#include "tests/e2e/real_desktop.h"
#include "text/strings.h"

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;

class RealWindow : public RealDesktop {
protected:
    void startAtALineEditor() {
        start();
        answer("F1 ajuda", "g");
        see("Informe o nome da configuração");
    }
};

TEST_F(RealWindow, TakesTheBrazilianKeyboardBrailleAndTheClipboard) {
    startWindowManager();
    startAtALineEditor();
    press("dead_tilde a dead_acute e dead_circumflex o ccedilla alt+x ISO_Level3_Shift+q space x y z");
    // Without Shift, the X server keeps Ctrl+Alt and a function key for changing consoles.
    answer("ãéôç/ xyz", "ctrl+BackSpace ctrl+alt+shift+F11");
    run({"xdotool", "keydown", "f", "keydown", "d", "keyup", "f", "keyup", "d"});
    answer("ãéôç/ b", "ctrl+alt+shift+F12 ctrl+c");
    EXPECT_TRUE(eventually([&] { return run({"xclip", "-o", "-selection", "clipboard"}) == "ãéôç/ b\r\n"; }));

    answer("ãéôç/ b", "ctrl+Return");
    see("Qual sua opção?");
    EXPECT_EQ(run({"xdotool", "getwindowname", window}), "QUELMAR ãéôç/ b\n");
    press("alt+F4");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealWindow, MagnifiesWhileTheRightButtonIsHeld) {
    startAtALineEditor();
    run({"xdotool", "mousemove", "--window", window, "300", "40", "mousedown", "3"});
    EXPECT_TRUE(eventually([&] { return !text::contains(screen(), "Informe"); }));
    run({"xdotool", "mouseup", "3"});
    answer("Informe o nome", "ctrl+Pause");
    EXPECT_EQ(waitForEnd(), 255);
}

TEST_F(RealWindow, WaitsForASlowEditorWithNoWindowManagerAndNoSoundDevice) {
    environment.emplace_back("SDL_AUDIODRIVER=none");
    set("QUELMAR", "EDITOR", makeProgram("editor", R"(sleep 2; printf '[APELIDOS]\nbia=<b@x>\n' > "$1")"));
    start();
    answer("F1 ajuda", "Escape");
    answer("Desistiu", "a");
    answer("Editando arquivo de apelidos", "e");
    see("F1 ajuda e\nQual sua opção?");
    EXPECT_THAT(home.read(R"(c:\zelvin\apelidos.ini)"), HasSubstr("bia="));
    press("ctrl+x");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealWindow, WithNoDisplayItSaysSoInOneLineAndFails) {
    const auto output = run({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "sh", "-c", "\"$0\"/quelmar; echo $?",
                             QUELMAR_PROGRAM_FOLDER});
    EXPECT_THAT(output, ::testing::MatchesRegex("quelmar: não há ambiente gráfico[^\n]*\n1\n"));
}

} // namespace
} // namespace quelmar::test
