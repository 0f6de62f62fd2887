#include "platform/desktop.h"
#include "tests/e2e/real_desktop.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <thread>

namespace quelmar::test {
namespace {

using ::testing::HasSubstr;

/// How strong the frequency is in the samples, at 44100 Hz (Goertzel's algorithm).
double strengthOf(double hertz, std::span<const short> samples) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / 44100);
    double previous = 0, beforeIt = 0;
    for (const short sample : samples)
        beforeIt = std::exchange(previous, sample + coefficient * previous - beforeIt);
    return (previous * previous + beforeIt * beforeIt - coefficient * previous * beforeIt) / samples.size();
}

class RealWindow : public RealDesktop {
protected:
    /// What has been heard so far, once the sound has stopped.
    std::size_t soundSoFar() {
        std::size_t heard = 0;
        EXPECT_TRUE(eventually([&] {
            const auto before = std::exchange(heard, sound().size());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return before == heard && heard == sound().size();
        }));
        return heard;
    }

    void startAtALineEditor() {
        start();
        answer("F1 ajuda", "g");
        see("Informe o nome da configuração");
    }

    /// The device goes on with silence for a while after a sound, so only what can be heard is counted, until no more
    /// comes.
    std::ptrdiff_t loudSamplesAfter(std::string_view keys) {
        const auto start = sound().size();
        const auto countLoud = [&] {
            const auto heard = sound();
            return std::ranges::count_if(std::span(heard).subspan(start),
                                         [](short sample) { return std::abs(sample) > 1000; });
        };
        press(keys);
        std::ptrdiff_t loud = 0;
        EXPECT_TRUE(eventually([&] {
            loud = countLoud();
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            return loud > 0 && loud == countLoud();
        })) << keys;
        return loud;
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
    // The caption may reach the X server after the screen's pixels.
    EXPECT_TRUE(eventually([&] { return run({"xdotool", "getwindowname", window}) == "QUELMAR ãéôç/ b\n"; }));
    press("alt+F4");
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(RealWindow, CtrlBackslashDialsTheNumberBeingTyped) {
    startAtALineEditor();
    type("1");
    see("configuração (até 20 letras)\n1");
    // Both backslashes of the Brazilian layout: the key beside Z, and AltGr with the minus key.
    for (const auto* keys : {"ctrl+backslash", "ctrl+ISO_Level3_Shift+minus"}) {
        const auto before = soundSoFar();
        press(keys);
        EXPECT_GT(soundSoFar(), before + 4410) << keys;
        const auto heard = sound();
        const auto tone = std::span(heard).subspan(before);
        const double quietest = std::min(strengthOf(697, tone), strengthOf(1209, tone));
        EXPECT_GT(quietest, 20 * strengthOf(1000, tone)) << keys;
    }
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

TEST_F(RealWindow, DeleteAndBackspaceEraseTheSelection) {
    startAtALineEditor();
    soundSoFar(); // a key that comes during a beep is dropped
    type("abcdef");
    see("letras)\nabcdef");
    press("Home");
    soundSoFar();
    press("shift+Right shift+Right shift+Right Delete");
    see("letras)\ndef");
    press("End");
    type("xyz");
    see("letras)\ndefxyz");
    press("shift+Left shift+Left BackSpace ctrl+Return");
    see("Qual sua opção?");
    EXPECT_TRUE(eventually([&] { return caption() == "QUELMAR defx"; })) << caption();
}

/// The main menu's arrow menu, and the file chooser of the people list's file.
TEST_F(RealWindow, AnInitialThatFindsNothingFurtherBeepsAndOneWithoutAccentFindsTheAccented) {
    for (const auto* name : {"bia.txt", "bruno.txt", "Órgão.txt"})
        home.write(text::concat(R"(c:\zelvin\)", text::convertUtf8ToLatin1(name)), "");
    start();
    answer("F1 ajuda", "Escape");
    see("Desistiu");
    const std::ptrdiff_t longestBeep = 44100 / 5; // a beep has a fifth of that, a name said twice as much
    loudSamplesAfter("Down");
    see("Folhear");
    EXPECT_GT(loudSamplesAfter("f"), longestBeep);
    EXPECT_LT(loudSamplesAfter("f"), longestBeep);
    loudSamplesAfter("Escape");
    press("a");
    answer("Editando arquivo de apelidos", "t");
    see("Nome do arquivo com a lista de pessoas");
    loudSamplesAfter("Tab");
    see("bruno.txt");
    EXPECT_GT(loudSamplesAfter("F5 b"), longestBeep);
    EXPECT_LT(loudSamplesAfter("ctrl+F5"), longestBeep);
    EXPECT_GT(loudSamplesAfter("F5 o"), longestBeep);
}

TEST_F(RealWindow, WithNoDisplayItSaysSoInOneLineAndFails) {
    const auto output = run({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "sh", "-c", "\"$0\"/quelmar; echo $?",
                             QUELMAR_PROGRAM_FOLDER});
    EXPECT_THAT(output, ::testing::MatchesRegex("quelmar: não há ambiente gráfico[^\n]*\n1\n"));
}

/// What a wake-up that the X server takes late comes to: an event sent to a window that has gone.
void sendToAGoneWindow() {
    Display* display = XOpenDisplay(nullptr);
    const auto gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent wakeUp{.xclient = {.type = ClientMessage, .window = gone, .format = 32}};
    XSendEvent(display, gone, False, NoEventMask, &wakeUp);
    XSync(display, False);
    XCloseDisplay(display);
}

/// Opens the desktop as the program does, in a process of its own, and has the X server answer a late wake-up while
/// the desktop lasts and after it has ended. Ends the process with 0 when it outlives both.
[[noreturn]] void openAndCloseTheDesktopAmidLateWakeUps(const std::vector<std::string>& environment) {
    for (const auto& variable : environment)
        ::putenv(const_cast<char*>(variable.c_str()));
    XSetErrorHandler(nullptr); // as the program finds it: this test's screen reader has one of its own
    auto desktop = platform::openDesktop();
    if (!desktop)
        std::exit(3);
    sendToAGoneWindow();
    desktop->reset();
    sendToAGoneWindow();
    std::exit(0);
}

// SDL wakes its waiting thread over an X connection of its own, and the error of a wake-up taken after the window has
// gone may arrive as late as the moment SDL closes that connection, when it has put back the handler it found.
TEST_F(RealWindow, TheErrorOfALateWakeUpEndsNothingWhileTheDesktopLastsNorAsItEnds) {
    EXPECT_EXIT(openAndCloseTheDesktopAmidLateWakeUps(environment), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace quelmar::test
