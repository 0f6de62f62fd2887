/*
 * Sets up a private home with the shipped settings and recordings that name themselves, and builds
 * the runtime on the fake desktop when a test first asks for it. set() and setting() work on the
 * settings file, while row() and screenText() read the console.
 */
#include "tests/support/runtime_fixture.h"

#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::test {
namespace {

/// For each shipped recording, one whose samples spell its name, so that the transcript can tell what was played.
class NamedRecordings {
public:
    NamedRecordings() {
        for (const auto& file : home_.list(R"(c:\zelvin\som\letras)")) {
            // When a number follows the first character, it is taken as a character code, so
            // "_97.wav" is recorded as "<a>"; "_DEL.wav" keeps its name.
            auto name = file.substr(0, file.rfind('.'));
            if (const auto code = text::parseInteger(name.substr(1)))
                name = static_cast<char>(*code);
            home_.write(file, platform::buildWavImage(text::concat("<", name, ">\x80"), {}));
        }
    }

    std::string folder() const { return home_.files().startDirectory(); }

private:
    PrivateHome home_;
};

} // namespace

RuntimeFixture::RuntimeFixture() {
    // Made once and shared by all tests in the process.
    static const NamedRecordings recordings;
    // Must come before set(), which reads this file and writes it back changed.
    home.write(home.settingsPath(), home.read(platform::joinPath(home.files().programDirectory(), "ORBELO.INI")));
    set("TRADUTOR", "DIRLETRAS", recordings.folder());
}

void RuntimeFixture::TearDown() {
    EXPECT_TRUE(desktop.isScriptDone()) << "keys are left over";
}

void RuntimeFixture::set(std::string_view section, std::string_view key, std::string_view value) {
    platform::IniDocument settings(home.read(home.settingsPath()));
    settings.set(section, key, value);
    EXPECT_TRUE(home.files().writeFile(home.settingsPath(), settings.toBytes(), platform::Sync::Later));
}

std::string RuntimeFixture::setting(std::string_view section, std::string_view key) const {
    return platform::IniDocument(home.read(home.settingsPath())).value(section, key).value_or("");
}

runtime::Runtime& RuntimeFixture::runtime() {
    // Later calls give the same runtime, and speech isn't set up again.
    if (!runtime_)
        runtime_.emplace(desktop, home.files()).speech.initSpeech(0, R"(c:\prompts)");
    return *runtime_;
}

std::string RuntimeFixture::row(int number) {
    std::string line;
    // The console counts columns and rows from 1.
    for (int column = 1; column <= runtime::screenColumns; ++column)
        line += console().getScreenChar(column, number);
    return std::string(text::trimRight(line));
}

std::string RuntimeFixture::screenText() {
    std::string rows;
    // Empty rows stay as bare line ends, so row n is always line n of the text.
    for (int number = 1; number <= runtime::screenRows; ++number)
        rows += row(number) + '\n';
    return rows;
}

} // namespace quelmar::test
