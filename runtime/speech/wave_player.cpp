/*
 * Plays sound through the wave device, block by block, and can shorten it on the way. A file is
 * read and parsed and then takes the same path as raw samples: a few blocks are kept queued, and
 * messages are waited for while the queue is full. Both loops look for a waiting key, which resets
 * the device and ends the playing.
 */
#include "runtime/speech/wave_player.h"

#include <algorithm>
#include <cstdlib>

namespace quelmar::runtime {
namespace {

constexpr int mostBlocksQueued = 4;
constexpr std::size_t longestBlock = 65534;
constexpr std::size_t shortestBlock = 256;
constexpr char silence = '\x80';

/// So that the last block is not too short, the one before it may leave it some more.
std::size_t nextBlockSize(std::size_t remaining, platform::SoundFormat format) {
    if (remaining <= longestBlock)
        return remaining;
    // With 65600 bytes left, a full block would leave a last one of 66. This one takes 65278 and
    // leaves 322.
    const auto size = remaining < longestBlock + shortestBlock ? longestBlock - shortestBlock : longestBlock;
    // A block must not split a frame: with 4 bytes to a frame, 65534 becomes 65532.
    return size - size % format.bytesPerFrame();
}

std::string toEightBits(std::string_view samples, int bits) {
    if (bits == 8)
        return std::string(samples);
    std::string narrow(samples.size() / 2, silence);
    // Takes the high byte of each little-endian sample and flips its top bit, as 8-bit sound is
    // unsigned: 0 becomes 128, and -32768 becomes 0.
    for (std::size_t i = 0; i < narrow.size(); ++i)
        narrow[i] = static_cast<char>(samples[2 * i + 1] ^ silence);
    return narrow;
}

} // namespace

std::string compressPitchPeriods(std::string_view samples, platform::SoundFormat format) {
    auto sound = toEightBits(samples, format.bits);
    // The lengths below are numbers of samples at a rate of 11025, and four times as many at other
    // rates.
    const std::size_t scale = format.rate == 11025 ? 1 : 4;
    const auto start = 200 * scale;
    const auto skip = 80 * scale;
    const auto window = 50 * scale;
    // The first search reads up to `start + skip + window`, so that place must exist. Shorter
    // sound comes back whole, only narrowed to 8 bits.
    if (sound.size() < 1000 || sound.size() <= start + skip + window)
        return sound;

    // Finds the loudest place from `first` to `first + reach`, both included. The caller sees to
    // it that the sound reaches that far.
    const auto peakFrom = [&](std::size_t first, std::size_t reach) -> std::size_t {
        const auto from = sound.begin() + first;
        return std::ranges::max_element(from, from + reach + 1, {}, text::codeOf) - sound.begin();
    };
    auto read = peakFrom(start, skip + window);
    auto written = read;
    // Two searches follow, each going at most `skip + window` further, so this bound keeps both
    // inside the sound.
    while (read + 2 * (skip + window) < sound.size()) {
        const auto kept = peakFrom(read + skip, window);
        read = peakFrom(kept + skip, window);
        // Cuts from peak to peak, where the ends fit together: what lies between the old `read`
        // and `kept` is left out, and what follows up to the new `read` moves down. `written`
        // stays below `kept`, so the forward copy overwrites nothing that it has yet to read.
        written = std::copy(&sound[kept], &sound[read + 1], &sound[written]) - sound.data();
    }
    // Ending near the middle level avoids a click.
    while (read < sound.size() && std::abs(text::codeOf(sound[written]) - 128) > 20)
        sound[written++] = sound[read++];
    sound.resize(written);
    return sound;
}

WavePlayer::WavePlayer(Console& console, const platform::FileSystem& files, std::unique_ptr<platform::WaveOut> device)
    : console_(console), files_(files), device_(std::move(device)) {}

void WavePlayer::playPcmData(platform::SoundFormat format, std::string_view samples, WaveTuning tuning) {
    if (tuning.waveFastRate)
        format.rate = format.rate * 3 / 2;
    while (!samples.empty()) {
        // A key that comes during the wait empties the queue and so ends this loop; the next check
        // then leaves the method.
        while (isWavePlaying() && device_->blocksQueued() >= mostBlocksQueued)
            console_.waitMessage();
        if (console_.isKeyWaiting())
            return stopWave();

        const auto block = samples.substr(0, nextBlockSize(samples.size(), format));
        samples.remove_prefix(block.size());
        // The peaks are looked for in a single row of samples, so sound with more channels is not
        // compressed. The result has 8 bits, whatever the source had, and only the rate is carried
        // over.
        if (tuning.waveCompress && format.channels == 1)
            queueWaveBlock({.rate = format.rate}, compressPitchPeriods(block, format));
        else
            queueWaveBlock(format, std::string(block));
    }
}

Result<> WavePlayer::playWaveFile(std::string_view path, WaveTuning tuning) {
    if (console_.isKeyWaiting())
        return {};
    const auto image = files_.readFile(path);
    if (!image)
        return image.error();
    const auto sound = platform::parseRiffImage(*image);
    if (!sound)
        return Error::BadData;

    playPcmData(sound->format, sound->samples, tuning);
    while (isWavePlaying())
        console_.waitMessage();
    // The part that was there has been played by now; the caller still learns that the file was
    // cut short.
    return sound->isTruncated ? Error::ReadFailed : Result<>{};
}

void WavePlayer::playIfIdle(platform::SoundFormat format, std::string_view samples) {
    if (device_->blocksQueued() == 0)
        queueWaveBlock(format, std::string(samples));
}

bool WavePlayer::isWavePlaying() {
    if (console_.isKeyWaiting())
        stopWave();
    return device_->blocksQueued() > 0;
}

void WavePlayer::queueWaveBlock(platform::SoundFormat format, std::string block) {
    // Only with one byte to a frame is this the middle level. A block of 100 samples keeps 99 of
    // them and is filled up to 256, so that it ends in silence.
    if (format.bytesPerFrame() == 1 && !block.empty() && block.size() < longestBlock) {
        block.back() = silence;
        block.resize(std::max(block.size(), shortestBlock), silence);
    }
    device_->write(format, block);
}

} // namespace quelmar::runtime
