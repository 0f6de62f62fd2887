#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace quelmar::voice_builder {

/// Mono sound while it is being worked on. Full scale is -1 to 1.
struct Audio {
    int rate = 0;
    std::vector<float> samples;

    /// How many samples last that long.
    std::size_t samplesIn(double milliseconds) const {
        return static_cast<std::size_t>(std::lround(milliseconds * rate / 1000));
    }
};

/// The samples from `begin` up to `end`, as far as they exist.
Audio slice(const Audio& audio, std::size_t begin, std::size_t end);

/// The same sound at another rate, without what lies above half of the lower one.
Audio resample(const Audio& audio, int rate);

/// Without the samples at its ends that stay below `threshold`.
Audio trimSilence(const Audio& audio, float threshold = 0.004F);

/// The root mean square of the loudest 30 ms.
float loudnessOf(const Audio& audio);

void amplify(Audio& audio, float gain);

/// Brings `loudnessOf` to `loudness`, or as near as it can without clipping.
void level(Audio& audio, float loudness);

/// Raises the start from silence and lowers the end to it, so that neither clicks.
void fade(Audio& audio, double inMilliseconds, double outMilliseconds);

/// Unsigned 8-bit samples. What is beyond full scale is clipped.
std::string toPcm8(const Audio& audio);

/// Signed little-endian 16-bit samples. What is beyond full scale is clipped.
std::string toPcm16(const Audio& audio);

} // namespace quelmar::voice_builder
