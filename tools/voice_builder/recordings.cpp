/*
 * Makes the recordings that are played whole, either spoken from a table of texts or computed from
 * sine waves. Speech is trimmed, levelled and faded by `recordText`, while tones and chime are
 * added up from notes by `buildSound`. Both give sounds in memory, keyed by name where there are
 * several, and leave writing them to the caller.
 */
#include "tools/voice_builder/recordings.h"

#include "text/strings.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace quelmar::voice_builder {
namespace {

/// That of the diphone voice's vowels.
constexpr float speechLoudness = 0.22F;

constexpr Manner plainManner{.wordsPerMinute = 195, .pitch = 50, .pitchRange = 40};
// Only the pitch differs from the plain manner, so a capital is heard as the same words said
// higher.
constexpr Manner capitalManner{.wordsPerMinute = 195, .pitch = 90, .pitchRange = 40};

Audio recordText(const Speaker& speaker, std::string_view words, const Manner& manner) {
    auto audio = trimSilence(speaker.say(words, manner).audio);
    // Checked after trimming, so sound that stays below the threshold throughout counts as
    // nothing.
    if (audio.samples.empty())
        throw std::runtime_error(text::concat("nothing is heard of \"", words, "\""));
    level(audio, speechLoudness);
    // Trimming can leave an edge in the middle of a wave, which would click. The fade comes before
    // the padding, or it would be spent on the added silence.
    fade(audio, 2, 6);
    // Recordings are played back to back, and a word that began with a p, t or k has lost the silence before it.
    audio.samples.resize(audio.samples.size() + audio.samplesIn(20));
    return audio;
}

struct Note {
    double hertz;
    double amplitude;
    double startMilliseconds = 0;
    double decayPerSecond = 0;
};

// Adds to what is there, so notes can overlap. Each sine starts at phase 0, and thus without a
// jump; a decay of 0 keeps the note steady, and a start past the end adds nothing.
void mixIn(Audio& audio, const Note& note) {
    const std::size_t start = audio.samplesIn(note.startMilliseconds);
    for (std::size_t i = start; i < audio.samples.size(); ++i) {
        const double seconds = static_cast<double>(i - start) / audio.rate;
        audio.samples[i] += static_cast<float>(note.amplitude * std::exp(-note.decayPerSecond * seconds) *
                                               std::sin(2 * std::numbers::pi * note.hertz * seconds));
    }
}

// Nothing is levelled here, so the amplitudes of notes that sound together should add up to no
// more than 1. Those of a key's tone make 0.25 + 0.3 = 0.55.
Audio buildSound(int rate, double milliseconds, std::initializer_list<Note> notes) {
    Audio audio{rate};
    audio.samples.resize(audio.samplesIn(milliseconds));
    for (const Note& note : notes)
        mixIn(audio, note);
    fade(audio, 2, 5);
    return audio;
}

} // namespace

Recordings recordTexts(const Speaker& speaker, std::string_view table) {
    Recordings recordings;
    for (const auto line : text::splitLines(table)) {
        if (line.empty() || line.starts_with(';'))
            continue;
        const auto equals = line.find('=');
        const auto names = text::split(line.substr(0, equals), ' ');
        // Without an equals sign, the whole line has been split as names, and is refused here
        // before any name is used.
        if (equals == std::string_view::npos || names.size() > 2)
            throw std::runtime_error(text::concat("malformed line: ", line));
        // Only the first equals sign separates, so the words may contain others. A name that comes
        // again replaces its earlier recording.
        const auto words = line.substr(equals + 1);
        recordings[std::string(names[0])] = recordText(speaker, words, plainManner);
        if (names.size() == 2)
            recordings[std::string(names[1])] = recordText(speaker, words, capitalManner);
    }
    return recordings;
}

Recordings buildTones(int rate) {
    constexpr std::string_view keypad = "123456789X0#";
    constexpr double rows[] = {697, 770, 852, 941};
    constexpr double columns[] = {1209, 1336, 1477};
    Recordings tones{{"_1", buildSound(rate, 30, {{.hertz = 900, .amplitude = 0.2, .decayPerSecond = 150}})}};
    // The keypad is read row by row: "5" has index 4, so row 1 and column 1 give 770 and 1336 Hz.
    // X stands in the place of the star key.
    for (std::size_t key = 0; key < keypad.size(); ++key)
        tones[std::string("dtmf_") + keypad[key]] =
            buildSound(rate, 120, {{rows[key / 3], 0.25}, {columns[key % 3], 0.3}});
    return tones;
}

Audio buildChime(int rate) {
    // The second note enters after 130 ms, a fifth above the first. Each has a quieter octave
    // above it that dies away sooner, as in a struck bell.
    return buildSound(rate, 700, {{1047, 0.4, 0, 9}, {2094, 0.1, 0, 16}, {1568, 0.4, 130, 8}, {3136, 0.1, 130, 16}});
}

} // namespace quelmar::voice_builder
