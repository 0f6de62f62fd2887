// Makes the sounds of the built-in voice during the build.

#include "platform/sound.h"
#include "tools/voice_builder/diphones.h"
#include "tools/voice_builder/output_file.h"
#include "tools/voice_builder/recordings.h"

#include <iostream>
#include <sstream>

namespace quelmar::voice_builder {
namespace {

using std::filesystem::path;

// Must agree with `toPcm8`, which gives unsigned 8-bit mono. The speaker, the tones and the chime
// are all made at this rate, so nothing is resampled when it is written.
constexpr platform::SoundFormat format{.rate = 11025, .bits = 8, .channels = 1};

/// A database for each speed level. Cutting alone would shorten only the unstressed vowels.
constexpr std::pair<std::string_view, int> wordsPerMinuteOf[] = {
    {"DIFONES1", 135}, {"DIFONES2", 160}, {"DIFONES3", 190}, {"DIFONES4", 235}, {"DIFONES5", 300},
};

std::string readFile(const path& name) {
    std::ostringstream bytes;
    // Inserting a stream buffer fails when it yields no characters, so an empty file throws just
    // like one that can't be opened.
    if (!(bytes << std::ifstream(name).rdbuf()))
        throw std::runtime_error("cannot read " + name.string());
    return bytes.str();
}

void writeRecordings(const path& folder, const Recordings& recordings) {
    for (const auto& [name, audio] : recordings)
        writeFile(folder / (name + ".wav"), platform::buildWavImage(toPcm8(audio), format));
}

void buildVoice(const path& table, const path& sounds) {
    // One speaker serves all the recordings and databases, since a process can have only one.
    const Speaker speaker(format.rate);
    writeRecordings(sounds / "letras", recordTexts(speaker, readFile(table)));
    // Written after the texts into the same folder, so a tone replaces a text's recording of the
    // same name.
    writeRecordings(sounds / "letras", buildTones(format.rate));
    writeRecordings(sounds / "quelmar", {{"QZPLIM", buildChime(format.rate)}});
    for (const auto& [name, wordsPerMinute] : wordsPerMinuteOf) {
        // Index entries hold offsets into these very samples, so both files must come from the
        // same call.
        const auto files = recordDiphones(speaker, wordsPerMinute);
        auto file = sounds / "difones" / name;
        // `replace_extension` changes `file` itself: DIFONES1 becomes DIFONES1.DIF here, and
        // DIFONES1.IND on the next line.
        writeFile(file.replace_extension(".DIF"), files.samples);
        writeFile(file.replace_extension(".IND"), files.index);
    }
}

} // namespace
} // namespace quelmar::voice_builder

// Returns 2 for wrong arguments, 1 for a failure and 0 otherwise. Files written before a failure
// stay where they are.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: voice_builder TABLE_OF_TEXTS SOUND_FOLDER\n";
        return 2;
    }
    try {
        quelmar::voice_builder::buildVoice(argv[1], argv[2]);
    } catch (const std::exception& failure) {
        std::cerr << "voice_builder: " << failure.what() << '\n';
        return 1;
    }
}
