#pragma once

#include "platform/file_system.h"
#include "platform/wave_out.h"
#include "runtime/console/console.h"

#include <memory>
#include <string>
#include <string_view>

namespace quelmar::runtime {

/// The two ways of playing faster.
struct WaveTuning {
    bool waveCompress = false; ///< mono sound loses every other pitch period
    bool waveFastRate = false; ///< one and a half times the rate
};

/// Plays PCM sound. A waiting key stops it, and stays queued.
class WavePlayer {
public:
    WavePlayer(Console& console, const platform::FileSystem& files, std::unique_ptr<platform::WaveOut> device);

    /// Returns when the last block is queued, or a key waits.
    void playPcmData(platform::SoundFormat format, std::string_view samples, WaveTuning tuning = {});

    /// Returns when the file has been heard, or a key waits. What there is of a truncated file is played.
    Result<> playWaveFile(std::string_view path, WaveTuning tuning = {});

    /// Queues a short sound unless something is playing. It never waits, and takes no notice of keys.
    void playIfIdle(platform::SoundFormat format, std::string_view samples);

    bool isWavePlaying();

    /// The same, without the stop that a waiting key brings.
    bool hasSoundQueued() const { return device_->blocksQueued() > 0; }
    void stopWave() { device_->reset(); }

private:
    void queueWaveBlock(platform::SoundFormat format, std::string block);

    Console& console_;
    const platform::FileSystem& files_;
    std::unique_ptr<platform::WaveOut> device_;
};

/// Mono samples as 8-bit ones, less every other pitch period.
std::string compressPitchPeriods(std::string_view samples, platform::SoundFormat format);

} // namespace quelmar::runtime
