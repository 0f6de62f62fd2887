// Writes the chime with which the mailbox monitor announces new letters.

#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>

namespace {

constexpr quelmar::platform::SoundFormat format{.rate = 22050, .bits = 16};
constexpr double seconds = 0.7;

/// A small bell, `time` seconds after it is struck.
double bell(double frequency, double time) {
    // The second bell is asked for before it is struck, at `time - 0.12`.
    if (time < 0)
        return 0;
    const double phase = 2 * std::numbers::pi * frequency * time;
    const double attack = std::min(1.0, time / 0.003);
    return attack * std::exp(-7 * time) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
}

std::string chimeSamples() {
    std::string samples;
    for (int i = 0; i < seconds * format.rate; ++i) {
        const double time = static_cast<double>(i) / format.rate;
        // Falls from 1 to 0 over the last 0.1 s, so that the sound doesn't break off: 0.65 s gives
        // 0.5.
        const double fadeOut = std::min(1.0, (seconds - time) / 0.1);
        // Each bell stays within 1.25, so two reach at most 11000 * 2.5 = 27500, inside the 16
        // bits of a sample.
        const auto sample = std::lround(11000 * fadeOut * (bell(1047, time) + bell(1568, time - 0.12)));
        // Low byte first, as WAV files hold 16-bit samples.
        samples += {static_cast<char>(sample), static_cast<char>(sample >> 8)};
    }
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-chime FILE.wav\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << quelmar::platform::buildWavImage(chimeSamples(), format);
    // Closing writes what is still buffered, so a full disk shows in the exit status.
    file.close();
    return file ? 0 : 1;
}
