#include "tools/voice_builder/synthesizer_voice/cutter.h"

#include "text/strings.h"
#include "tools/voice_builder/speaker.h"
#include "tools/voice_builder/synthesizer_voice/carriers.h"
#include "tools/voice_builder/synthesizer_voice/pulses.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quelmar::voice_builder {
namespace {

using tts::DiphoneDatabase;

/// About 100 Hz. The closer the harmonics lie, the better a single period shows the formants.
constexpr Manner monotone{.wordsPerMinute = 175, .pitch = 62, .pitchRange = 0};

constexpr std::size_t millisecond = DiphoneDatabase::rate / 1000;
constexpr std::size_t silenceAround = 80 * millisecond;
constexpr std::size_t keptOfPause = 25 * millisecond; ///< and of a closure
constexpr std::size_t shortestPhone = 25 * millisecond;
constexpr std::size_t longestMurmur = 50 * millisecond;

/// One phone for each sound asked for, with silence before and after.
Utterance record(const Speaker& speaker, const Carrier& carrier) {
    std::string phonemes;
    for (const auto sound : std::span(carrier.sounds).subspan(1, carrier.sounds.size() - 2))
        phonemes += text::concat(sound, "|");
    Utterance said = speaker.sayPhonemes(phonemes, monotone);

    Utterance recording{said.audio, {{"_"}}};
    auto& samples = recording.audio.samples;
    samples.insert(samples.begin(), silenceAround, 0);
    samples.insert(samples.end(), silenceAround, 0);
    // espeak-ng adds pauses, and a link ";" after an "i"; both count as part of the phone before.
    for (const Phone& phone : said.phones)
        if (!phone.name.starts_with('_') && phone.name != ";")
            recording.phones.push_back({phone.name, phone.begin + silenceAround});
    recording.phones.push_back({"_", samples.size() - silenceAround});
    if (recording.phones.size() != carrier.sounds.size())
        throw std::runtime_error(text::concat("espeak-ng added or dropped a phoneme in ", phonemes));

    auto& phones = recording.phones;
    phones.back().end = samples.size();
    for (std::size_t i = phones.size() - 1; i > 0; --i) {
        // An "l" that ends a syllable is blended into the vowel, and given no time of its own.
        const std::size_t leastLength = phones[i].name == "l" ? shortestPhone : 0;
        phones[i - 1].end = phones[i].begin = std::min(phones[i].begin, phones[i].end - leastLength);
    }
    return recording;
}

/// Just before the first sharp step after the closure, which is silent or holds only a low hum.
std::size_t findBurst(const Audio& audio, const Phone& stop, bool isVoiced) {
    const float sharpStep = isVoiced ? 0.02F : 0.004F;
    constexpr std::size_t settling = 15 * millisecond;
    constexpr std::size_t lead = 4 * millisecond;
    for (std::size_t i = stop.begin + settling; i < stop.end; ++i)
        if (std::abs(audio.samples[i] - audio.samples[i - 1]) > sharpStep)
            return i - lead;
    return stop.end - shortestPhone;
}

/// Where the sound before `position` died away; `position` itself when it didn't.
std::size_t findSilenceBefore(const Audio& audio, std::size_t position) {
    // Resampling spreads a sudden sound a little into the silence before it.
    const std::size_t spreadFrom = position - 2 * millisecond;
    const Audio before = slice(audio, 0, spreadFrom);
    const auto isHeard = [](float sample) { return std::abs(sample) > 0.001F; };
    const std::size_t silent =
        std::find_if(before.samples.rbegin(), before.samples.rend(), isHeard) - before.samples.rbegin();
    return silent < 2 * millisecond || silent == spreadFrom ? position : spreadFrom - silent;
}

/// After a nasal or a lateral, espeak-ng announces a vowel when it is already under way.
std::size_t announcementDelay(const Phoneme& first, const Phoneme& second) {
    if (!second.isVowel())
        return 0;
    if (first.name == "lh" || first.name == "nh")
        return 30 * millisecond;
    return first.kind == Kind::Nasal || first.name == "l" ? 12 * millisecond : 0;
}

std::size_t middleOf(const Phone& phone) {
    return (phone.begin + phone.end) / 2;
}

/// One side of a diphone. Beyond the diphone's end of it there is a margin, for the grains that reach out.
struct Half {
    Audio audio;
    bool isVoiced;
};

class Cutter {
public:
    Cutter() { database_.period = period_; }

    DiphoneDatabase cutAll() && {
        for (const Phoneme& first : synthesizerPhonemes()) {
            database_.phonemes.push_back({std::string(first.name), first.kind == Kind::Stop});
            for (const Phoneme& second : synthesizerPhonemes())
                cut(first, second);
        }
        return std::move(database_);
    }

private:
    void cut(const Phoneme& first, const Phoneme& second) {
        const Carrier carrier = carrierFor(first, second);
        const Utterance recording = record(speaker_, carrier);
        const Audio& audio = recording.audio;
        const bool closes = second.kind == Kind::Stop || second.kind == Kind::Pause;
        const std::size_t announced = recording.phones[carrier.boundary].begin;
        const std::size_t boundary =
            closes ? findSilenceBefore(audio, announced) : announced - announcementDelay(first, second);

        Phone firstPhone = recording.phones[carrier.first];
        firstPhone.end = std::min(firstPhone.end, boundary);
        const std::size_t begin = std::min(findStart(audio, firstPhone, first), boundary) - margin_;
        Audio before = slice(audio, begin, boundary);
        if (first.kind == Kind::NasalVowel)
            shortenMurmur(before, firstPhone.end - begin);
        if (closes && first.isVoiced)
            fade(before, 0, second.kind == Kind::Pause ? 30 : 5);

        const std::size_t end = middleOf(recording.phones[carrier.second]) + margin_;
        store({before, first.isVoiced}, {closes ? closure(second) : slice(audio, boundary, end), second.isVoiced});
    }

    static std::size_t findStart(const Audio& audio, const Phone& phone, const Phoneme& phoneme) {
        if (phoneme.kind == Kind::Pause)
            return phone.end - keptOfPause;
        return phoneme.kind == Kind::Stop ? findBurst(audio, phone, phoneme.isVoiced) : middleOf(phone);
    }

    /// espeak-ng's murmur is a consonant's length, and would leave a nasal vowel little time. It loses whole periods.
    void shortenMurmur(Audio& audio, std::size_t murmurBegin) const {
        const std::size_t length = audio.samples.size() - murmurBegin;
        const std::size_t excess = (length - std::min(length, longestMurmur)) / period_ * period_;
        const auto from = audio.samples.begin() + murmurBegin + (length - excess) / 2;
        audio.samples.erase(from, from + excess);
    }

    /// espeak-ng voices a closure only after a vowel. Held longer than it holds them, a silent one turns b into p.
    Audio closure(const Phoneme& phoneme) const {
        return phoneme.isVoiced ? hum_ : Audio{hum_.rate, std::vector<float>(hum_.samples.size())};
    }

    Audio recordHum() const {
        const Utterance recording = record(speaker_, {{"_", "'a", "b", "'a", "_"}});
        const std::size_t begin = recording.phones[2].begin + 5 * millisecond; // past the end of the vowel
        Audio hum = slice(recording.audio, begin, begin + keptOfPause + margin_);
        fade(hum, 2, 2);
        return hum;
    }

    void store(const Half& first, const Half& second) {
        Audio whole = first.audio;
        whole.samples.insert(whole.samples.end(), second.audio.samples.begin(), second.audio.samples.end());
        const auto offset = static_cast<std::uint32_t>(database_.samples.size());
        const auto boundary = static_cast<std::uint32_t>(first.audio.samples.size());
        const auto size = static_cast<std::uint32_t>(whole.samples.size());
        database_.diphones.push_back({offset + margin_, offset + boundary, offset + size - margin_});

        // The thump of a burst is not a pulse.
        for (const double pulse : finder_.find(whole))
            if (pulse < boundary ? first.isVoiced : second.isVoiced)
                database_.pulses.push_back(offset + pulse);
        for (const float sample : whole.samples)
            database_.samples.push_back(static_cast<std::int16_t>(std::clamp(sample, -1.F, 1.F) * 32767));
    }

    Speaker speaker_{DiphoneDatabase::rate};
    std::uint32_t period_ = measurePeriod(speaker_.sayPhonemes("m'am'am'a", monotone).audio);
    /// A grain reaches a period beyond its pulse, which may itself lie half a period outside the diphone.
    std::uint32_t margin_ = period_ * 8 / 5;
    PulseFinder finder_{period_};
    Audio hum_ = recordHum();
    DiphoneDatabase database_;
};

} // namespace

DiphoneDatabase cutSynthesizerVoice() {
    return Cutter().cutAll();
}

} // namespace quelmar::voice_builder
