#pragma once

#include "tools/voice_builder/audio.h"

#include <complex>
#include <vector>

namespace quelmar::voice_builder {

/// Finds the pitch pulses of espeak-ng's monotone. It sums its harmonics in phase, so a pulse lies exactly where the
/// fundamental falls through zero, whatever the phoneme.
class PulseFinder {
public:
    /// `period` is that of the monotone, in samples.
    explicit PulseFinder(std::size_t period);

    /// The pulses, in rising order, wherever the sound is voiced.
    std::vector<double> find(const Audio& audio) const;

private:
    /// Amplitude and phase; the phase is 0 at a pulse.
    std::complex<double> fundamentalAt(const Audio& audio, std::size_t centre) const;

    std::size_t period_;
    std::vector<std::complex<double>> probe_;
};

/// The period, in samples, of a steady voiced sound between 70 and 140 Hz.
std::size_t measurePeriod(const Audio& audio);

} // namespace quelmar::voice_builder
