/*
 * Mixes the open streams into one SDL device, in 16-bit stereo. Streams queue samples, and the
 * device's thread fetches them through fill, which mixes and clips them and calls the wake
 * function when a block has ended. The mutex guards the queues, the count of silent frames and the
 * closing flag, which these threads share. After a long silence the device's thread sleeps in fill
 * until a write or the destructor wakes it.
 */
#include "platform/linux/sdl_audio.h"

#include <algorithm>
#include <cstdio>

namespace quelmar::platform {
namespace {

constexpr int deviceRate = 44100;
// 441 frames, or 10 ms of sound for each call of fill.
constexpr std::size_t bufferFrames = deviceRate / 100;
// Three seconds: 132300 frames, or 300 silent calls of 441.
constexpr std::size_t framesBeforeRest = 3 * deviceRate;

Sint16 clipped(float sample) {
    // Streams added together can exceed 16 bits, and converting a float that doesn't fit is
    // undefined.
    return static_cast<Sint16>(std::clamp(sample, -32768.F, 32767.F));
}

} // namespace

class SdlAudio::Stream final : public WaveOut {
public:
    explicit Stream(SdlAudio& audio) : audio_(audio) {
        const std::lock_guard lock(audio_.mutex_);
        queue_ = audio_.queues_.emplace(audio_.queues_.end(), deviceRate);
    }

    ~Stream() override {
        const std::lock_guard lock(audio_.mutex_);
        audio_.queues_.erase(queue_);
    }

    void write(SoundFormat format, std::string_view samples) override {
        const std::lock_guard lock(audio_.mutex_);
        // Without a device nothing would ever empty the queue, so the samples are dropped.
        if (audio_.device_ != 0)
            queue_->push(format, samples);
        audio_.needed_.notify_one();
    }

    int blocksQueued() const override {
        const std::lock_guard lock(audio_.mutex_);
        return queue_->blocksLeftAfter(bufferFrames);
    }

    void reset() override {
        const std::lock_guard lock(audio_.mutex_);
        queue_->clear();
    }

private:
    // A stream uses this even in its destructor, so it must be gone before the SdlAudio is.
    SdlAudio& audio_;
    // A list's iterators stay valid while other streams come and go.
    std::list<SoundQueue>::iterator queue_;
};

SdlAudio::SdlAudio(std::function<void()> wake) : wake_(std::move(wake)) {
    const SDL_AudioSpec format{
        .freq = deviceRate,
        .format = AUDIO_S16SYS,
        .channels = 2,
        .samples = bufferFrames,
        .callback =
            [](void* audio, Uint8* bytes, int size) {
                // 441 frames arrive as 1764 bytes, which makes 882 samples, left and right in
                // turn.
                static_cast<SdlAudio*>(audio)->fill({reinterpret_cast<Sint16*>(bytes), size / sizeof(Sint16)});
            },
        .userdata = this};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        device_ = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    // SDL opens a device paused; the callbacks begin here.
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, SDL_FALSE);
    else
        std::fprintf(stderr, "quelmar: não há dispositivo de som, nada será ouvido (%s)\n", SDL_GetError());
}

SdlAudio::~SdlAudio() {
    {
        // The flag is set under the lock so that a thread about to sleep can't miss it. Closing
        // the device waits for its callback, and would hang if fill were still asleep.
        const std::lock_guard lock(mutex_);
        isClosing_ = true;
    }
    needed_.notify_one();
    SDL_CloseAudioDevice(device_);
}

std::unique_ptr<WaveOut> SdlAudio::openWaveOut() {
    return std::make_unique<Stream>(*this);
}

void SdlAudio::fill(std::span<Sint16> output) {
    std::unique_lock lock(mutex_);
    if (silentFrames_ >= framesBeforeRest)
        restUntilNeeded(lock);
    mix_.assign(output.size() / 2, {});
    silentFrames_ = isSilent() ? silentFrames_ + mix_.size() : 0;

    bool hasBlockEnded = false;
    for (auto& queue : queues_) {
        // A block has ended when mixing changes the count.
        const auto before = queue.blocksLeftAfter(bufferFrames);
        queue.mixInto(mix_);
        hasBlockEnded |= queue.blocksLeftAfter(bufferFrames) != before;
    }
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        output[2 * i] = clipped(mix_[i].left);
        output[2 * i + 1] = clipped(mix_[i].right);
    }
    // The wake function runs unlocked, since it would deadlock if it called a stream, whose
    // methods take the same mutex.
    lock.unlock();
    if (hasBlockEnded)
        wake_();
}

/// A paused device would go on being fed silence, and a closed one would open too slowly to answer a key at once.
/// So it rests by its thread sleeping here.
void SdlAudio::restUntilNeeded(std::unique_lock<std::mutex>& lock) {
    // Waiting releases the mutex, so that streams can write meanwhile. The condition sends the
    // thread back to sleep after a notification that brought no sound.
    needed_.wait(lock, [this] { return isClosing_ || !isSilent(); });
}

bool SdlAudio::isSilent() const {
    return std::ranges::all_of(queues_, &SoundQueue::empty);
}

} // namespace quelmar::platform
