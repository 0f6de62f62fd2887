#pragma once

#include "platform/sound.h"

namespace quelmar::platform {

/// One stream of sound. Its blocks play one after another without a gap, whatever their formats, mixed with those of
/// the other streams. The end of each block wakes `Desktop::wait`. Any thread may use it.
class WaveOut {
public:
    virtual ~WaveOut() = default;

    /// Copies the samples and returns at once.
    virtual void write(SoundFormat format, std::string_view samples) = 0;

    /// A block stops counting a few milliseconds before its end, so that the next can follow it in time.
    virtual int blocksQueued() const = 0;

    /// Drops all that is queued.
    virtual void reset() = 0;
};

} // namespace quelmar::platform
