/*
 * Saves a voice to bytes, loads it back, and looks up its phonemes and pulses. Encoder and decoder
 * must go through the fields in the same order, since the bytes carry no labels for them. The
 * decoder reads on through a shortened file, getting empty values, and judges the whole only at
 * the end, by Reader::isComplete and isConsistent.
 */
#include "tts/synthesizer/diphone_database.h"

#include "text/latin1.h"

#include <algorithm>
#include <cmath>

// The file is the signature, the period, and then the phonemes, diphones, pulses and samples, each list after its
// count. Numbers are little-endian; samples have 16 bits and all others 32.

namespace quelmar::tts {
namespace {

constexpr std::string_view signature = "Quelmar diphones 1\n";
constexpr std::size_t numberSize = 4;
constexpr std::size_t sampleSize = 2;
// Pulses may fall between samples, so they are stored in sixteenths: 100.3 becomes lround(1604.8)
// = 1605, and is read back as 100.3125.
constexpr double pulseStepsPerSample = 16;
// At 16000 samples a second, the two limits are 40 and 320 samples, or pitches of 400 and 50 Hz.
constexpr std::uint32_t shortestPeriod = DiphoneDatabase::rate / 400;
constexpr std::uint32_t longestPeriod = DiphoneDatabase::rate / 50;

// Only the lowest `size` bytes are kept, so a negative sample keeps its two's complement form: -2
// is written as FE FF.
void put(std::string& bytes, std::size_t number, std::size_t size = numberSize) {
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(number >> 8 * i);
}

/// Gives empty texts and zeros once the bytes have run out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool isComplete() const { return !ranOut_ && rest_.empty(); }

    std::string_view bytes(std::size_t size) {
        // Once set, the flag stays, so a later, smaller read can't take bytes from the wrong
        // place.
        ranOut_ = ranOut_ || size > rest_.size();
        const auto taken = rest_.substr(0, ranOut_ ? 0 : size);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    std::uint32_t number() {
        std::uint32_t value = 0;
        int shift = 0;
        for (const char byte : bytes(numberSize)) {
            value |= static_cast<std::uint32_t>(text::codeOf(byte)) << shift;
            shift += 8;
        }
        return value;
    }

    /// The length of a list, but never more than the bytes that are left could hold.
    std::size_t count() {
        const std::size_t announced = number();
        // Each listed item takes at least four bytes, so a damaged count is refused before a list
        // is resized to it.
        ranOut_ = ranOut_ || announced > rest_.size() / numberSize;
        return ranOut_ ? 0 : announced;
    }

private:
    std::string_view rest_;
    bool ranOut_ = false;
};

std::vector<std::int16_t> decodeSamples(std::string_view bytes) {
    std::vector<std::int16_t> samples(bytes.size() / sampleSize);
    const char* next = bytes.data();
    for (auto& sample : samples) {
        sample = static_cast<std::int16_t>(text::codeOf(next[0]) | text::codeOf(next[1]) << 8);
        next += sampleSize;
    }
    return samples;
}

// The lookups depend on these checks: pulseNear's binary search needs rising pulses, and diphone()
// needs a full square of phoneme pairs.
bool isConsistent(const DiphoneDatabase& database) {
    const auto liesAmongSamples = [&](const Diphone& diphone) {
        return diphone.begin <= diphone.boundary && diphone.boundary <= diphone.end &&
               diphone.end <= database.samples.size();
    };
    return database.period >= shortestPeriod && database.period <= longestPeriod &&
           database.findPhoneme("_") == DiphoneDatabase::silence &&
           database.diphones.size() == database.phonemes.size() * database.phonemes.size() &&
           std::ranges::all_of(database.diphones, liesAmongSamples) && std::ranges::is_sorted(database.pulses);
}

} // namespace

std::optional<std::size_t> DiphoneDatabase::findPhoneme(std::string_view name) const {
    const auto found = std::ranges::find(phonemes, name, &Phoneme::name);
    if (found == phonemes.end())
        return std::nullopt;
    return found - phonemes.begin();
}

std::optional<double> DiphoneDatabase::pulseNear(double position) const {
    // A little more than half a period, since the recorded pitch wavers.
    const double reach = 0.55 * period;
    // The first pulse within reach is taken, even if a second follows: with a period of 100,
    // position 1000 reaches from 945 to 1055, and of pulses at 950 and 1050 it gives 950.
    const auto pulse = std::ranges::lower_bound(pulses, position - reach);
    if (pulse == pulses.end() || *pulse > position + reach)
        return std::nullopt;
    return *pulse;
}

std::string encodeDiphoneDatabase(const DiphoneDatabase& database) {
    std::string bytes(signature);
    put(bytes, database.period);
    put(bytes, database.phonemes.size());
    for (const auto& phoneme : database.phonemes) {
        put(bytes, phoneme.name.size());
        bytes += phoneme.name;
        put(bytes, phoneme.isStop ? 1 : 0);
    }
    put(bytes, database.diphones.size());
    for (const auto& diphone : database.diphones)
        for (const auto position : {diphone.begin, diphone.boundary, diphone.end})
            put(bytes, position);
    put(bytes, database.pulses.size());
    for (const double pulse : database.pulses)
        put(bytes, std::lround(pulse * pulseStepsPerSample));
    put(bytes, database.samples.size());
    for (const auto sample : database.samples)
        put(bytes, sample, sampleSize);
    return bytes;
}

std::optional<DiphoneDatabase> decodeDiphoneDatabase(std::string_view bytes) {
    Reader reader(bytes);
    if (reader.bytes(signature.size()) != signature)
        return std::nullopt;
    DiphoneDatabase database{.period = reader.number()};
    database.phonemes.resize(reader.count());
    // Braces evaluate their items from left to right, which these reads rely on, as do those of
    // the diphones; the arguments of a function call have no such order.
    for (auto& phoneme : database.phonemes)
        phoneme = {std::string(reader.bytes(reader.number())), reader.number() != 0};
    database.diphones.resize(reader.count());
    for (auto& diphone : database.diphones)
        diphone = {reader.number(), reader.number(), reader.number()};
    database.pulses.resize(reader.count());
    for (double& pulse : database.pulses)
        pulse = reader.number() / pulseStepsPerSample;
    // This length doesn't go through count(), whose four bytes an item would turn away samples of
    // two; bytes() checks it before the samples are allocated.
    database.samples = decodeSamples(reader.bytes(reader.number() * sampleSize));
    if (!reader.isComplete() || !isConsistent(database))
        return std::nullopt;
    return database;
}

} // namespace quelmar::tts
