/*
 * Turns queued blocks of differing rates, widths and channel counts into one stream of stereo
 * floats. `mixInto` steps through the front block at that block's own rate, pulls frames through
 * `takeFrame` into a window of four, and interpolates between the middle two. The window outlives
 * the blocks, so the curve runs on from one block to the next and into the fade at the end.
 */
#include "platform/sound_queue.h"

#include "text/latin1.h"

#include <cmath>
#include <cstdint>

namespace quelmar::platform {
namespace {

float sampleAt(const char* bytes, int bits) {
    if (bits == 8)
        return static_cast<float>((text::codeOf(bytes[0]) - 128) * 256);
    return static_cast<std::int16_t>(text::codeOf(bytes[0]) | text::codeOf(bytes[1]) << 8);
}

/// The Catmull-Rom curve between b and c.
float interpolate(float a, float b, float c, float d, float t) {
    return b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

/// A sound that is cut off sinks to silence in a millisecond or so, as a jump would click.
float faded(float sample) {
    return std::trunc(sample * 0.9F);
}

} // namespace

void SoundQueue::push(SoundFormat format, std::string_view samples) {
    // Keeps whole frames only. `takeFrame` drops a block when the offset equals its size exactly,
    // and a partial frame would make it miss that point.
    samples.remove_suffix(samples.size() % format.bytesPerFrame());
    if (!samples.empty())
        blocks_.push_back({format, std::string(samples)});
}

void SoundQueue::clear() {
    // `recent_` stays, so the sound fades out from its last frame.
    blocks_.clear();
}

int SoundQueue::blocksLeftAfter(std::size_t frames) const {
    auto seconds = static_cast<double>(frames) / outputRate_;
    auto left = static_cast<int>(blocks_.size());
    for (const auto& [format, samples, offset] : blocks_) {
        // With 0.1 s to play and two blocks of 0.06 s, the first leaves 0.04 s and the second goes
        // below zero, so one block is left.
        seconds -= static_cast<double>(samples.size() - offset) / format.bytesPerFrame() / format.rate;
        if (seconds < 0)
            break;
        --left;
    }
    return left;
}

void SoundQueue::mixInto(std::span<StereoFrame> output) {
    auto& [a, b, c, d] = recent_;
    for (auto& frame : output) {
        // From 11025 Hz to 44100 Hz the position grows by 0.25, so a new source frame is taken for
        // every fourth output frame.
        position_ += empty() ? 1 : static_cast<double>(blocks_.front().format.rate) / outputRate_;
        // The new array is complete before it is assigned, so `b`, `c` and `d`, which refer into
        // `recent_`, are still the old frames when they are copied.
        for (; position_ >= 1; --position_)
            recent_ = {b, c, d, takeFrame()};
        const auto t = static_cast<float>(position_);
        frame.left += interpolate(a.left, b.left, c.left, d.left, t);
        frame.right += interpolate(a.right, b.right, c.right, d.right, t);
    }
}

StereoFrame SoundQueue::takeFrame() {
    if (empty())
        return {faded(recent_.back().left), faded(recent_.back().right)};

    auto& [format, samples, offset] = blocks_.front();
    // Has to be read before the pop, which destroys the samples. For mono the second offset equals
    // the first, so both sides get the same sample.
    const StereoFrame frame{sampleAt(&samples[offset], format.bits),
                            sampleAt(&samples[offset + (format.channels - 1) * format.bits / 8], format.bits)};
    offset += format.bytesPerFrame();
    if (offset == samples.size())
        blocks_.pop_front();
    return frame;
}

} // namespace quelmar::platform
