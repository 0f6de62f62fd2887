#pragma once

#include "platform/sound_queue.h"
#include "platform/wave_out.h"

#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace quelmar::platform {

/// The sound device, open for the whole run in one format, and the streams that are mixed into it.
class SdlAudio {
public:
    /// `wake` is called, on SDL's audio thread, when a block has ended.
    explicit SdlAudio(std::function<void()> wake);
    ~SdlAudio();

    std::unique_ptr<WaveOut> openWaveOut();

private:
    class Stream;

    void fill(std::span<Sint16> output);
    void restUntilNeeded(std::unique_lock<std::mutex>& lock);
    bool isSilent() const;

    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable needed_;
    std::list<SoundQueue> queues_;
    std::vector<StereoFrame> mix_;
    std::size_t silentFrames_ = 0;
    bool isClosing_ = false;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace quelmar::platform
