/*
 * Locates pitch pulses by the phase of the fundamental. The constructor builds a probe for one
 * fixed period, fundamentalAt correlates the sound with it, and find turns the resulting phase
 * into positions while stepping through the sound. measurePeriod stands apart: it yields, by
 * autocorrelation, the period that the constructor needs.
 */
#include "tools/voice_builder/synthesizer_voice/pulses.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace quelmar::voice_builder {
namespace {

using std::numbers::pi;

// The least amplitude of the fundamental that counts as voiced, on the scale of the samples.
constexpr double faintestVoicing = 0.001;

} // namespace

PulseFinder::PulseFinder(std::size_t period) : period_(period) {
    // A raised cosine two periods wide is deaf to all the other harmonics.
    const auto length = static_cast<double>(period);
    for (std::size_t i = 0; i <= 2 * period; ++i) {
        const double cycles = (static_cast<double>(i) - length) / length;
        // The turn of -pi / 2 makes the phase 0 where the fundamental falls through zero. The
        // weights sum to 2, and a sine gives half of that, so the magnitude is the fundamental's
        // own amplitude.
        probe_.push_back(std::polar((1 + std::cos(pi * cycles)) / length, -pi / 2 - 2 * pi * cycles));
    }
}

std::complex<double> PulseFinder::fundamentalAt(const Audio& audio, std::size_t centre) const {
    std::complex<double> sum;
    // Nearer than a period to either end the probe doesn't fit. The sum then stays 0, which find
    // takes for unvoiced.
    if (centre >= period_ && centre + period_ < audio.samples.size())
        for (std::size_t i = 0; i < probe_.size(); ++i)
            sum += probe_[i] * static_cast<double>(audio.samples[centre - period_ + i]);
    return sum;
}

std::vector<double> PulseFinder::find(const Audio& audio) const {
    const auto period = static_cast<double>(period_);
    const auto pulseNearest = [&](double position) {
        const auto centre = static_cast<std::size_t>(std::max(position, 0.0));
        // A phase of -pi / 2 at a period of 160 puts the pulse 40 samples after the centre.
        return static_cast<double>(centre) - std::arg(fundamentalAt(audio, centre)) / (2 * pi) * period;
    };
    std::vector<double> pulses;
    for (double guess = period; guess < static_cast<double>(audio.samples.size());) {
        // The second look is centred on the pulse, so a change of loudness no longer misleads it.
        const double pulse = pulseNearest(pulseNearest(guess));
        // Two guesses may settle on the same pulse; the half period's distance keeps it from being
        // listed twice. It also makes the position positive before the cast below.
        const bool isNew = pulse > (pulses.empty() ? 0 : pulses.back()) + period / 2;
        if (isNew && std::abs(fundamentalAt(audio, static_cast<std::size_t>(pulse))) >= faintestVoicing) {
            pulses.push_back(pulse);
            guess = pulse + period;
        } else {
            guess += period / 2;
        }
    }
    return pulses;
}

std::size_t measurePeriod(const Audio& audio) {
    // At 16000 Hz the lags run from 114 to 228. The sound must hold at least `longest` samples.
    const std::size_t longest = audio.rate / 70;
    const auto& samples = audio.samples;
    const auto likeness = [&](std::size_t lag) {
        // Every lag sums the same number of products, or short lags would win by their length
        // alone.
        return std::inner_product(samples.data(), samples.data() + samples.size() - longest, samples.data() + lag, 0.0);
    };
    std::size_t best = longest;
    for (std::size_t lag = longest / 2; lag < longest; ++lag)
        if (likeness(lag) > likeness(best))
            best = lag;
    return best;
}

} // namespace quelmar::voice_builder
