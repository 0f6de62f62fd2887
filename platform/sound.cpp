/*
 * Builds the header that turns raw PCM samples into a WAV image, and finds the samples in such an
 * image again. Writing joins little-endian numbers and marks into 44 bytes and puts them before
 * the samples. Reading walks the chunks in order: the format has to come first and be playable
 * before a data chunk counts. The view that comes back points into the caller's image, which must
 * outlive it.
 */
#include "platform/sound.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <cstdint>

namespace quelmar::platform {
namespace {

constexpr std::size_t riffHeaderSize = 12;
constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t formatSize = 16;
constexpr std::size_t largestSkippedChunk = 65534;
constexpr std::uint32_t pcmTag = 1;
constexpr std::uint32_t extensibleTag = 0xFFFE;

std::string littleEndian(std::size_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

// Goes from the last byte to the first, so the bytes 44 AC (hex) make AC and then AC44, which is
// 44100. Nothing is checked here: `offset + size` must lie within `bytes`.
std::uint32_t numberAt(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    while (size-- > 0)
        value = value << 8 | text::codeOf(bytes[offset + size]);
    return value;
}

std::optional<SoundFormat> parseFormat(std::string_view body) {
    if (body.size() < formatSize)
        return std::nullopt;
    const auto tag = numberAt(body, 0, 2);
    const auto channels = numberAt(body, 2, 2);
    const auto rate = numberAt(body, 4, 4);
    const auto bits = numberAt(body, 14, 2);
    const bool isPlayable = (tag == pcmTag || tag == extensibleTag) && (channels == 1 || channels == 2) &&
                            (bits == 8 || bits == 16) && rate >= 1000 && rate <= 192000;
    if (!isPlayable)
        return std::nullopt;
    return SoundFormat{static_cast<int>(rate), static_cast<int>(bits), static_cast<int>(channels)};
}

} // namespace

std::string buildWavHeader(std::size_t dataBytes, SoundFormat format) {
    // The RIFF size leaves out its own first 8 bytes, so 1000 bytes of samples give 1036. At 44100
    // Hz, 16 bits and stereo, a frame takes 4 bytes and a second 176400.
    return text::concat("RIFF", littleEndian(dataBytes + wavHeaderSize - chunkHeaderSize, 4), "WAVEfmt ",
                        littleEndian(formatSize, 4), littleEndian(pcmTag, 2), littleEndian(format.channels, 2),
                        littleEndian(format.rate, 4), littleEndian(format.rate * format.bytesPerFrame(), 4),
                        littleEndian(format.bytesPerFrame(), 2), littleEndian(format.bits, 2), "data",
                        littleEndian(dataBytes, 4));
}

std::string buildWavImage(std::string_view samples, SoundFormat format) {
    return buildWavHeader(samples.size(), format).append(samples);
}

std::optional<SoundView> parseRiffImage(std::string_view image) {
    if (image.size() < riffHeaderSize || !text::startsWithIgnoringCase(image, "RIFF") ||
        !text::startsWithIgnoringCase(image.substr(riffHeaderSize), "fmt "))
        return std::nullopt;

    const auto riffEnd = std::size_t{numberAt(image, 4, 4)} + chunkHeaderSize;
    std::optional<SoundFormat> format;
    // A format chunk of 16 bytes at offset 12 puts the next chunk at 36; if that is the data, the
    // samples start at 44.
    for (auto at = riffHeaderSize; at + chunkHeaderSize <= image.size() && at <= riffEnd;) {
        const std::size_t size = numberAt(image, at + 4, 4);
        const auto body = image.substr(at + chunkHeaderSize, size);
        if (at == riffHeaderSize)
            format = parseFormat(body);
        else if (text::startsWithIgnoringCase(image.substr(at), "data"))
            return SoundView{*format, body, body.size() < size};
        // Stopping here without a format is what keeps `*format` valid for a later data chunk. The
        // size limit concerns chunks that are stepped over, not the samples, which have been
        // returned by now.
        if (!format || size > largestSkippedChunk)
            break;
        at += chunkHeaderSize + size;
        // An odd chunk should be followed by a zero byte, but not every recorder writes it.
        if (size % 2 == 1 && at < image.size() && image[at] == '\0')
            ++at;
    }
    return std::nullopt;
}

} // namespace quelmar::platform
