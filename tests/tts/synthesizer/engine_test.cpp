/*
 * Drives the engine from text to sound, with an installed voice whose library returns the written
 * lines as samples, and with the program's own voice. The fixture lays out the voices in a private
 * home, points the data folders there, and collects format and sound through one sink. The last
 * test runs the command line program as a child process and looks at its output, its recording and
 * its exit code.
 */
#include "tests/support/cases.h"
#include "tests/support/child_process.h"
#include "tests/support/private_home.h"
#include "tests/support/scoped_variable.h"
#include "text/strings.h"
#include "tts/engine.h"

#include <gmock/gmock.h>

namespace quelmar::tts {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

/// The voices "echo", which works, and "damaged" are installed.
class Engine : public testing::Test {
protected:
    Engine() {
        // The files may be empty, since the echoing library judges only the path: it opens one
        // that ends in "/echo" and refuses the other.
        home.write(share + "/mbrola/echo/echo", "");
        home.write(share + "/mbrola/damaged/damaged", "");
    }

    TtsEngine start(std::string_view dbName) {
        const auto paths = FrontEndFiles::named(R"(c:\zelvin\ustanitts\portug)");
        return *TtsEngine::initTtsEngine(home.files(), dbName, paths, [](auto message) { ADD_FAILURE() << message; });
    }

    // A sample is one character widened to 16 bits, so its other byte is zero. Taking the zeros
    // out gives the lines back, and removes the padding too.
    std::string echoed() const { return text::replaceAll(sound, std::string(1, '\0'), ""); }

    test::PrivateHome home;
    std::string share = home.root() / "share";
    // Declared after share, whose value it takes, and set before a test starts an engine, which is
    // when voices are looked for.
    test::ScopedVariable dataFolders{"XDG_DATA_DIRS", share};

    platform::SoundFormat format;
    std::string sound;
    // Returning true asks for the next piece; false ends the speech.
    SoundSink sink = [this](platform::SoundFormat pieceFormat, std::string_view samples) {
        format = pieceFormat;
        sound += samples;
        return true;
    };
};

TEST_F(Engine, UsesAnInstalledVoiceAtItsOwnRateWhenItWorksAndElseOurOwn) {
    for (const auto& [name, rate] : CasesOf<const char*, int>{{"echo", 22050}, {"damaged", 16000}, {"absent", 16000}}) {
        EXPECT_TRUE(start(name).speakTtsText("bom dia", sink));
        EXPECT_EQ(format, (platform::SoundFormat{rate, 16, 1})) << name;
    }
}

TEST_F(Engine, SendsEveryLineAndPadsAVeryShortSound) {
    auto engine = start("echo");
    EXPECT_TRUE(engine.speakTtsText(" \t ", sink));
    EXPECT_EQ(sound, "");

    EXPECT_TRUE(engine.speakTtsText("a", sink));
    // The closing # is what the echoing library writes when it is flushed, so it proves that the
    // flush came last.
    EXPECT_THAT(echoed(), MatchesRegex("([^\r\n]+\r\n)+a [0-9 ]+\r\n([^\r\n]+\r\n)*#"));
    // 256 bytes are 128 samples, more than the lines alone would give.
    EXPECT_EQ(sound.size(), 256);
}

TEST_F(Engine, SpeaksOnAfterARefusedLineAndReportsIt) {
    // The "ch" gives the phoneme x, which the library refuses. It keeps even that line in its
    // unread text, so the line is missing from the sound only if the library was reset before
    // reading on.
    EXPECT_TRUE(start("echo").speakTtsText("o chute", sink).failedWith(Error::BadData));
    EXPECT_THAT(echoed(), Not(HasSubstr("\nx ")));
    EXPECT_THAT(echoed(), ContainsRegex("\nu .*\nt "));
}

TEST_F(Engine, StopsWhenTheSinkHasHadEnoughAndLeavesNothingForTheNextText) {
    auto engine = start("absent");
    ASSERT_TRUE(engine.speakTtsText("sim", sink));
    // Moves the first sound out and leaves the string empty, so the last comparison sees only the
    // last text.
    const auto alone = std::exchange(sound, {});

    int pieces = 0;
    // False at the first call already, so the engine must stop after a single piece.
    const auto takeOne = [&](auto, auto) { return ++pieces < 1; };
    EXPECT_TRUE(engine.speakTtsText("uma frase que leva alguns segundos", takeOne).failedWith(Error::Cancelled));
    EXPECT_EQ(pieces, 1);
    ASSERT_TRUE(engine.speakTtsText("sim", sink));
    EXPECT_EQ(sound, alone);
}

TEST(QuelmarSay, PrintsAndRecordsTheMbrolaVoiceAndNeverAnotherInItsPlace) {
    const test::PrivateHome home;
    const auto folder = home.files().nativePath(home.files().startDirectory());
    const auto say = [&] {
        // The shell takes the arguments after the script as $0 and $1. The paths therefore need no
        // quoting inside the script.
        const auto* script = R"(cd "$1" && "$0" --voice mbrola --phonemes --wav out.wav <in >out)";
        return test::ChildProcess({"sh", "-c", script, QUELMAR_SAY, folder},
                                  {.environment = {"XDG_CONFIG_HOME=" + folder}})
            .wait();
    };
    home.write("in", "avó, café\n\nchá\n");
    ASSERT_EQ(say(), 0);
    EXPECT_EQ(home.read("out"), "a v >oo k a f >ee\n\nx >a\n");
    const auto image = home.read("out.wav");
    EXPECT_EQ(platform::parseRiffImage(image).value().format.bits, 16);

    const auto settings = home.read(home.files().programDirectory() + "/ORBELO.INI");
    // The copy in the configuration folder is read in place of the installed settings. With files
    // that don't exist the program must fail rather than speak with another voice.
    home.write("quelmar/ORBELO.INI", text::replaceAll(settings, "BASE=portug", "BASE=missing"));
    EXPECT_EQ(say(), 1);
}

} // namespace
} // namespace quelmar::tts
