#pragma once

#include "platform/sound.h"

#include <array>
#include <deque>
#include <span>
#include <string>

namespace quelmar::platform {

struct StereoFrame {
    float left = 0;
    float right = 0;
};

/// Blocks of any format, read out as one unbroken stream at one rate, on the scale of 16-bit samples.
class SoundQueue {
public:
    explicit SoundQueue(int outputRate) : outputRate_(outputRate) {}

    void push(SoundFormat format, std::string_view samples);
    void clear();
    bool empty() const { return blocks_.empty(); }

    /// How many blocks will be unfinished after so many more frames have been read.
    int blocksLeftAfter(std::size_t frames) const;

    /// Adds the next frames to `output`.
    void mixInto(std::span<StereoFrame> output);

private:
    struct Block {
        SoundFormat format;
        std::string samples;
        std::size_t offset = 0;
    };

    StereoFrame takeFrame();

    int outputRate_;
    std::deque<Block> blocks_;
    std::array<StereoFrame, 4> recent_{};
    double position_ = 0; ///< between the two middle frames of `recent_`
};

} // namespace quelmar::platform
