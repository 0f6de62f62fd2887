// quelmar-say: runs the program's own speech on each line of standard input, with no window or sound device.

#include "platform/path.h"
#include "text/strings.h"
#include "text/utf8.h"
#include "tools/say/recording_desktop.h"
#include "tools/say/voices.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace quelmar::say {
namespace {

// What the command line asks for. `voice` points into the list of `voices()`, and `speed` and
// `wavFile` stay empty when their options aren't given.
struct Options {
    const Voice* voice = &voices().front();
    std::string speed;
    std::string wavFile;
    bool printsPhonemes = false;
};

void printUsage() {
    std::cerr << "usage: quelmar-say [--voice NAME] [--speed 1-5] [--wav FILE] [--phonemes] < text\n"
                 "  --speed     the speed level, of whichever voice speaks\n"
                 "  --wav       writes the sound of all the lines\n"
                 "  --phonemes  prints a line of transcription for each line (for espeak, the text it is given)\n"
                 "  --voice     one of:";
    for (const Voice& voice : voices())
        std::cerr << ' ' << voice.name;
    std::cerr << "\nThe rest is as in your ORBELO.INI, or in the default one.\n";
}

const Voice* findVoice(std::string_view name) {
    const auto voice = std::ranges::find(voices(), name, &Voice::name);
    return voice == voices().end() ? nullptr : &*voice;
}

// Expects the arguments without the program's name. An option that lacks its value falls through
// to the last branch, and what follows `--voice`, `--speed` or `--wav` is taken as the value even
// if it looks like an option.
std::optional<Options> parseOptions(std::span<char*> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (option == "--phonemes")
            options.printsPhonemes = true;
        else if (option == "--voice" && hasValue)
            options.voice = findVoice(arguments[++i]);
        else if (option == "--speed" && hasValue)
            options.speed = arguments[++i];
        else if (option == "--wav" && hasValue)
            options.wavFile = arguments[++i];
        else
            return std::nullopt;
    }
    // `findVoice` gives null for an unknown name, which is refused here like an unknown option.
    return options.voice ? std::optional(options) : std::nullopt;
}

/// The user's folders, but with a passing copy of the settings in which the voice is chosen.
class BorrowedSettings {
public:
    explicit BorrowedSettings(const Options& options) : folders_(platform::findFolders()) {
        // Has to come before the next line, which points the settings folder elsewhere; the user's
        // own ORBELO.INI would no longer be found.
        const auto settings = chooseVoice(readSettings(platform::FileSystem(folders_)), options);
        folders_.settings = folders_.temporary + "/quelmar-say-XXXXXX";
        // `mkdtemp` needs the six X's at the end and writes the real name over them, in the string
        // itself.
        if (!mkdtemp(folders_.settings.data()))
            throw std::runtime_error("cannot make a folder in " + folders_.temporary);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the runtime starts.
        std::ofstream(folders_.settings + "/ORBELO.INI") << settings;
    }
    // A copy's destructor would delete the folder while the first object still uses it.
    BorrowedSettings(const BorrowedSettings&) = delete;
    ~BorrowedSettings() {
        // With an error code `remove_all` reports a failed deletion instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folders_.settings, ignored);
    }

    const platform::Folders& folders() const { return folders_; }

private:
    static platform::IniDocument readSettings(const platform::FileSystem& files) {
        const auto own = platform::joinPath(files.settingsDirectory(), "ORBELO.INI");
        const auto shipped = platform::joinPath(files.programDirectory(), "ORBELO.INI");
        return platform::IniDocument(files.readFile(files.exists(own) ? own : shipped).valueOr({}));
    }

    // Takes the document by value and gives back bytes, so the user's file isn't touched. An empty
    // `engineType` switches SAPI off.
    static std::string chooseVoice(platform::IniDocument settings, const Options& options) {
        settings.set("TRADUTOR", "SAPI", runtime::yesNoText(!options.voice->engineType.empty()));
        settings.set("SERVFALA", "TIPOSAPI", options.voice->engineType);
        return settings.toBytes();
    }

    platform::Folders folders_;
};

void speakLines(runtime::Runtime& runtime, const Options& options) {
    runtime.speech.initSpeech(text::leadingInteger(options.speed), {});
    if (!options.voice->engineType.empty() && !runtime.speech.speechServerActive())
        throw std::runtime_error(text::concat("the voice ", options.voice->name, " cannot start"));
    const auto transcribe = options.printsPhonemes ? options.voice->openTranscription(runtime) : nullptr;
    for (std::string utf8; std::getline(std::cin, utf8);) {
        // `trimRight` also takes the CR of a CR LF, which `getline` leaves.
        const auto line = text::convertUtf8ToLatin1(text::trimRight(utf8));
        if (transcribe)
            std::cout << text::convertLatin1ToUtf8(transcribe(line)) << '\n';
        // Without a WAV file the recording would go unused, so the line isn't spoken.
        if (!options.wavFile.empty())
            runtime.speech.speakText(line);
    }
    runtime.speech.shutDownSpeech();
}

/// The rows above the cursor.
std::string screenText(const runtime::Console& console) {
    std::string rows;
    for (int row = 1; row < console.getCursorRow(); ++row) {
        std::string line;
        for (int column = 1; column <= platform::screenColumns; ++column)
            line += console.getScreenChar(column, row);
        rows += text::concat(text::trimRight(line), "\n");
    }
    return text::convertLatin1ToUtf8(rows);
}

int run(const Options& options) {
    // Declared first, so destroyed last: the temporary folder outlasts the file system and the
    // runtime that work with it.
    const BorrowedSettings settings(options);
    const platform::FileSystem files(settings.folders());
    RecordingDesktop desktop;
    runtime::Runtime runtime(desktop, files);
    try {
        speakLines(runtime, options);
    } catch (const RecordingDesktop::WaitsForUser&) {
        // The program waits for a key that can't come, so what it shows goes to standard error and
        // no WAV file is written.
        std::cerr << screenText(runtime.console);
        return 1;
    }
    // The flush makes a failed write show in the stream's state, as a failed opening does.
    if (!options.wavFile.empty() && !(std::ofstream(options.wavFile) << desktop.recording() << std::flush))
        throw std::runtime_error("cannot write " + options.wavFile);
    return std::cout.flush() ? 0 : 1;
}

} // namespace
} // namespace quelmar::say

int main(int argc, char** argv) {
    using namespace quelmar::say;
    // Catching here unwinds the stack, so the temporary folder is removed after a failure as well.
    // The exit status is 2 for wrong usage and 1 for a failure.
    try {
        if (const auto options = parseOptions({argv + 1, argv + argc}))
            return run(*options);
        printUsage();
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "quelmar-say: " << failure.what() << '\n';
        return 1;
    }
}
