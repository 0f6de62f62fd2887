/*
 * Cuts, resamples, levels and fades mono float sound, and packs it into PCM bytes at the end.
 * `amplify`, `level` and `fade` change the sound they are given, while the other functions leave
 * it alone and return a new one. Samples may pass full scale between steps, since only `quantize`
 * clips them.
 */
#include "tools/voice_builder/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace quelmar::voice_builder {

namespace {

using std::numbers::pi;

/// Samples on each side of the resampling filter's centre.
constexpr std::size_t filterReach = 32;

/// A windowed low-pass filter, centred `offset` (0 to 1) after the sample `filterReach`.
std::vector<float> lowPassFilter(double cutoff, double offset) {
    std::vector<float> taps(2 * filterReach + 1);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const double distance = static_cast<double>(i) - filterReach - offset;
        const double angle = pi * distance * cutoff;
        // Dividing by the reach plus one keeps the window from rising again: the farthest tap, 33
        // samples away when `offset` nears 1, gets a weight of 0.
        const double window = 0.5 + 0.5 * std::cos(pi * distance / (filterReach + 1));
        // The sine quotient is 0/0 at the exact centre, where its limit is 1.
        taps[i] = static_cast<float>(cutoff * window * (angle == 0 ? 1 : std::sin(angle) / angle));
    }
    return taps;
}

// Runs from 0 at index 0 towards 1 at `length`. `length` must not be 0, which holds because the
// loops in `fade` don't run then.
float rampAt(std::size_t index, std::size_t length) {
    return static_cast<float>(0.5 - 0.5 * std::cos(pi * static_cast<double>(index) / static_cast<double>(length)));
}

// The positive side has one step less: with a full scale of 128, a sample of 1 gives 128 and is
// clamped to 127, while -1 gives -128.
long quantize(float sample, long fullScale) {
    return std::clamp(std::lround(sample * static_cast<float>(fullScale)), -fullScale, fullScale - 1);
}

} // namespace

Audio slice(const Audio& audio, std::size_t begin, std::size_t end) {
    // `end` is limited first and `begin` to it, so a range that is reversed or past the sound
    // comes out empty.
    end = std::min(end, audio.samples.size());
    begin = std::min(begin, end);
    return {audio.rate, {audio.samples.data() + begin, audio.samples.data() + end}};
}

Audio resample(const Audio& audio, int rate) {
    // Every `up` new samples take the time of `down` old ones, so there are only `up` different filters.
    const int common = std::gcd(rate, audio.rate);
    const auto up = static_cast<std::size_t>(rate / common);
    const auto down = static_cast<std::size_t>(audio.rate / common);
    // A fraction of half the old rate. From 22050 to 11025, `up` is 1, `down` is 2 and the cutoff
    // is 0.48; the factor 0.96 leaves the filter some room to fall off.
    const double cutoff = 0.96 * std::min(rate, audio.rate) / audio.rate;
    std::vector<std::vector<float>> filters;
    for (std::size_t phase = 0; phase < up; ++phase)
        filters.push_back(lowPassFilter(cutoff, static_cast<double>(phase) / static_cast<double>(up)));

    // Zeros on both sides let the filter reach past the first and last samples without leaving the
    // buffer.
    std::vector<float> padded(audio.samples.size() + 2 * filterReach);
    std::ranges::copy(audio.samples, padded.begin() + filterReach);
    Audio result{rate, std::vector<float>(audio.samples.size() * up / down)};
    for (std::size_t i = 0; i < result.samples.size(); ++i) {
        // New sample i lies at old position i * down / up: the remainder picks the filter, the
        // quotient the place where it is laid.
        const auto& taps = filters[i * down % up];
        result.samples[i] = std::transform_reduce(taps.begin(), taps.end(), padded.data() + i * down / up, 0.F);
    }
    return result;
}

Audio trimSilence(const Audio& audio, float threshold) {
    const auto isHeard = [threshold](float sample) { return std::abs(sample) >= threshold; };
    const auto& samples = audio.samples;
    const auto first = std::find_if(samples.begin(), samples.end(), isHeard);
    // The backward search stops at `first`, so a sound that is silent throughout gives an empty
    // range.
    const auto last = std::find_if(samples.rbegin(), std::make_reverse_iterator(first), isHeard);
    return {audio.rate, {first, last.base()}};
}

float loudnessOf(const Audio& audio) {
    const std::size_t window = audio.samplesIn(30);
    double energy = 0;
    double highest = 0;
    for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        // A running sum: each step adds the newest square and drops the one that leaves the
        // window. A sound shorter than the window is still divided by the whole window, and so
        // counts as quieter.
        const double leaving = i < window ? 0 : audio.samples[i - window];
        energy += audio.samples[i] * audio.samples[i] - leaving * leaving;
        highest = std::max(highest, energy);
    }
    return static_cast<float>(std::sqrt(highest / static_cast<double>(window)));
}

void amplify(Audio& audio, float gain) {
    for (float& sample : audio.samples)
        sample *= gain;
}

void level(Audio& audio, float loudness) {
    float peak = 0;
    for (const float sample : audio.samples)
        peak = std::max(peak, std::abs(sample));
    // Silence is skipped, as its loudness of 0 can't be divided by. With a loudness of 0.1 and a
    // peak of 0.5, a target of 0.22 asks for a gain of 2.2, but the peak allows only 1.98.
    if (peak > 0)
        amplify(audio, std::min(loudness / loudnessOf(audio), 0.99F / peak));
}

void fade(Audio& audio, double inMilliseconds, double outMilliseconds) {
    auto& samples = audio.samples;
    // Each ramp is limited to the length of the sound. In a short sound the two may overlap, and
    // then both gains apply.
    const std::size_t in = std::min(audio.samplesIn(inMilliseconds), samples.size());
    const std::size_t out = std::min(audio.samplesIn(outMilliseconds), samples.size());
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= rampAt(i, in);
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= rampAt(i, out);
}

std::string toPcm8(const Audio& audio) {
    std::string bytes;
    // Silence is 128 in unsigned samples, and 0.5 becomes 192.
    for (const float sample : audio.samples)
        bytes += static_cast<char>(128 + quantize(sample, 128));
    return bytes;
}

std::string toPcm16(const Audio& audio) {
    std::string bytes;
    for (const float sample : audio.samples) {
        const long value = quantize(sample, 32768);
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8 & 0xFF);
    }
    return bytes;
}

} // namespace quelmar::voice_builder
