#include "tools/voice_builder/diphones.h"

#include "runtime/speech/builtin/diphone_index.h"
#include "text/strings.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace quelmar::voice_builder {
namespace {

using runtime::builtin::TDiphoneIndexEntry;
using text::concat;

/// A piece of a unit's name, and espeak-ng's phonemes for it.
struct Sound {
    std::string_view name;
    std::string_view phonemes;
};

// clang-format off

/// What a syllable may begin with. R is the tap of "caro", RR the r of "carro", RH that of "prato".
constexpr Sound onsets[] = {
    {"", ""},     {"P", "p"},    {"B", "b"},   {"T", "t"},   {"D", "d"},   {"K", "k"},  {"G", "g"},
    {"F", "f"},   {"V", "v"},    {"S", "s"},   {"Z", "z"},   {"X", "S"},   {"J", "Z"},  {"M", "m"},
    {"N", "n"},   {"NH", "n^"},  {"L", "l"},   {"LH", "l^j"},{"R", "*"},   {"RR", "x"}, {"RH", "R"},
    {"DJ", "dZ"}, {"TCH", "tS"}, {"KW", "kw"}, {"GW", "gw"}, {"KS", "ks"},
};

/// E and O are open. A nasal vowel ends in a hum.
constexpr Sound vowels[] = {
    {"A", "a"},      {"E", "E"},      {"I", "i"},     {"O", "O"},     {"U", "u"},
    {"ACIRC", "&~"}, {"ECIRC", "e"},  {"OCIRC", "o"},
    {"ATIL", "&~N"}, {"ETIL", "eIN"}, {"ITIL", "iN"}, {"OTIL", "oN"}, {"UTIL", "u~N"},
};

/// The unstressed ends of "casa", "leite" and "pato".
constexpr Sound weakVowels[] = {{"AH", "&"}, {"IH", "i"}, {"UH", "u"}};

constexpr Sound diphthongs[] = {
    {"AY", "aI"},      {"EY", "EI"},      {"OY", "OI"},     {"UY", "uI"},
    {"AW", "aU"},      {"EW", "EU"},      {"IW", "iU"},     {"OW", "OU"},     {"UW", "uw"},
    {"EYCIRC", "eI"},  {"OYCIRC", "oI"},  {"EWCIRC", "eU"}, {"OWCIRC", "oU"},
    {"AYTIL", "&~jN"}, {"OYTIL", "o~jN"}, {"AWTIL", "&U~N"},
};

/// Before another consonant, or at the end of a word. NN is the hum, and TCH serves names too long for the index.
constexpr Sound loneConsonants[] = {
    {"P", "p"}, {"B", "b"}, {"T", "t"}, {"D", "d"}, {"K", "k"}, {"G", "g"}, {"F", "f"},   {"V", "v"},  {"S", "s"},
    {"Z", "z"}, {"X", "S"}, {"J", "Z"}, {"M", "m"}, {"N", "n"}, {"NN", "N"}, {"R", "*@-"}, {"TCH", "tS"},
};

// clang-format on

/// All units are on one note, so that any two join; only the weak endings are lower, which marks where a word ends.
constexpr int pitch = 60;
constexpr int weakPitch = 48;

/// One gain for all, since the difference between loud and soft sounds helps to tell them apart.
constexpr float gain = 1.3F;
constexpr float weakGain = 0.75F;

class Recorder {
public:
    Recorder(const Speaker& speaker, int wordsPerMinute) : speaker_(speaker), wordsPerMinute_(wordsPerMinute) {}

    Audio syllable(const Sound& onset, const Sound& vowel, int note) const {
        // A vowel by itself is taken after a t, where it starts cleanly.
        return record(onset.phonemes.empty() ? "at" : "a", concat(onset.phonemes, "'", vowel.phonemes), note);
    }

    Audio consonant(const Sound& sound) const { return record("'a", sound.phonemes, pitch); }

private:
    /// Says the phonemes inside a nonsense word, where they are neither drawn out nor swallowed, and cuts them out.
    Audio record(std::string_view lead, std::string_view phonemes, int note) const {
        const auto word = concat(lead, "|", phonemes, "|pa");
        const auto said = speaker_.sayPhonemes(word, {wordsPerMinute_, note, 0});
        const std::size_t first = lead.size() - std::ranges::count(lead, '\'');
        auto tail = said.phones.size();
        while (tail > first && said.phones[--tail].name != "p") {
        }
        if (tail <= first)
            throw std::runtime_error("no cut points in " + word);
        return slice(said.audio, said.phones[first].begin, said.phones[tail].begin);
    }

    const Speaker& speaker_;
    int wordsPerMinute_;
};

double millisecondsOf(const Audio& audio) {
    return 1000.0 * static_cast<double>(audio.samples.size()) / audio.rate;
}

std::map<std::string, Audio> recordUnits(const Recorder& recorder) {
    std::map<std::string, Audio> units;
    for (const Sound& onset : onsets) {
        for (const Sound& vowel : vowels)
            units[concat("$", onset.name, vowel.name)] = recorder.syllable(onset, vowel, pitch);
        for (const Sound& vowel : weakVowels) {
            auto& unit = units[concat("$", onset.name, vowel.name)] = recorder.syllable(onset, vowel, weakPitch);
            amplify(unit, weakGain);
            // It dies away, so it ends gently wherever the speed profile cuts it.
            fade(unit, 0, millisecondsOf(unit) * (onset.name.empty() ? 0.7 : 0.4));
        }
    }
    for (const Sound& diphthong : diphthongs) {
        // The syllable before it has already begun the vowel.
        const auto whole = recorder.syllable({}, diphthong, pitch);
        units[concat("$", diphthong.name)] = slice(whole, whole.samples.size() / 8, whole.samples.size());
    }
    for (const Sound& consonant : loneConsonants)
        units[concat("$", consonant.name)] = recorder.consonant(consonant);
    return units;
}

} // namespace

DiphoneFiles recordDiphones(const Speaker& speaker, int wordsPerMinute) {
    DiphoneFiles files;
    for (auto& [name, unit] : recordUnits({speaker, wordsPerMinute})) {
        if (name.size() > TDiphoneIndexEntry::maxNameLength)
            continue;
        amplify(unit, gain);
        fade(unit, 2, 3);
        files.index += encodeIndexEntry(TDiphoneIndexEntry{name, static_cast<std::uint16_t>(unit.samples.size()),
                                                           static_cast<std::uint32_t>(files.samples.size())});
        files.samples += toPcm8(unit);
    }
    return files;
}

} // namespace quelmar::voice_builder
