#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// PCM samples: unsigned when they have 8 bits, signed and little-endian when they have more.
struct SoundFormat {
    int rate = 11025;
    int bits = 8;
    int channels = 1;

    int bytesPerFrame() const { return bits / 8 * channels; }
    bool operator==(const SoundFormat&) const = default;
};

/// The samples of a RIFF/WAVE image, as a view into it.
struct SoundView {
    SoundFormat format;
    std::string_view samples;
    bool isTruncated = false; ///< the image holds fewer samples than it announces
};

constexpr std::size_t wavHeaderSize = 44;

std::string buildWavHeader(std::size_t dataBytes, SoundFormat format);

/// The header and the samples.
std::string buildWavImage(std::string_view samples, SoundFormat format);

/// Nothing when a mark or the data chunk is missing, or when the format can't be played.
std::optional<SoundView> parseRiffImage(std::string_view image);

} // namespace quelmar::platform
