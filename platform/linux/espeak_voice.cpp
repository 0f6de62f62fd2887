/*
 * Speaks Latin-1 texts through eSpeak NG on a worker thread. `speak` only queues a text; the
 * worker takes them in order, and the synthesizer hands back pieces of samples that go to the wave
 * output. `library_` guards the voice, the rate and the synthesis, and is held for a whole text;
 * `mutex_` guards the queue, the wanted flag and the output. Where both are held, `library_` is
 * taken first. A purge clears the flag, and the next piece then ends the synthesis.
 */
#include "platform/espeak_voice.h"

#include "platform/linux/voice_order.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace quelmar::platform {
namespace {

constexpr int pieceMs = 100;

/// The library doesn't survive being ended and started again, so it starts once and lasts for the run.
bool startLibrary() {
    // Runs at the first call and keeps its answer, so a failed start isn't tried again. In
    // synchronous mode, synthesis runs on the calling thread and returns after its last piece.
    static const bool hasStarted = [] {
        espeak_ng_InitializePath(nullptr);
        return espeak_ng_Initialize(nullptr) == ENS_OK &&
               espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, pieceMs, nullptr) == ENS_OK;
    }();
    return hasStarted;
}

struct InstalledVoice {
    std::string name;
    std::string identifier;
    std::string language;
};

std::vector<InstalledVoice> listVoices() {
    std::vector<InstalledVoice> voices;
    for (const auto* const* voice = espeak_ListVoices(nullptr); *voice; ++voice) {
        const auto* language = (*voice)->languages + 1; // after its priority
        voices.push_back({text::convertUtf8ToLatin1((*voice)->name), (*voice)->identifier, language});
    }
    // Stable, so voices of equal rank stay in the library's order. The sorted positions are the
    // indexes that `setVoice` takes.
    std::ranges::stable_sort(voices, {}, [](const InstalledVoice& voice) { return rankOfLanguage(voice.language); });
    return voices;
}

class EspeakVoice final : public Sapi5Voice {
public:
    EspeakVoice(std::unique_ptr<WaveOut> output, std::function<void()> wake)
        : output_(std::move(output)), wake_(std::move(wake)), voices_(listVoices()),
          worker_([this](const std::stop_token& stop) { work(stop); }) {}

    // The worker is the last member, so it is stopped and joined first, while the others still
    // exist. Purging before that spares the join from waiting for the queued texts.
    ~EspeakVoice() override { purge(); }

    std::vector<std::string> voiceNames() const override {
        std::vector<std::string> names(voices_.size());
        std::ranges::transform(voices_, names.begin(), &InstalledVoice::name);
        return names;
    }

    bool setVoice(std::size_t index) override {
        // Waits for a text that is being synthesized, so a new voice begins with a later one.
        const std::lock_guard lock(library_);
        return index < voices_.size() && espeak_ng_SetVoiceByName(voices_[index].identifier.c_str()) == ENS_OK;
    }

    void setRate(int rate) override {
        const std::lock_guard lock(library_);
        // The scale's ends are the voice's own, so that every step of it is heard: beyond them it speaks no faster or
        // slower.
        const double fraction = std::clamp(rate, -10, 10) / 10.0;
        const double end = rate < 0 ? espeakRATE_MINIMUM : espeakRATE_MAXIMUM;
        // Equal steps multiply the speed equally. From the normal 175, rate 5 gives 175 * sqrt(450
        // / 175), cut to 280 words a minute.
        const auto wordsPerMinute = espeakRATE_NORMAL * std::pow(end / espeakRATE_NORMAL, std::abs(fraction));
        espeak_ng_SetParameter(espeakRATE, static_cast<int>(wordsPerMinute), 0);
    }

    void speak(std::string_view text) override {
        // A control character would be taken as a command to the synthesizer.
        auto utf8 = text::convertLatin1ToUtf8(text::blankControls(text));
        const std::lock_guard lock(mutex_);
        texts_.push_back(std::move(utf8));
        hasWork_.notify_one();
    }

    void purge() override {
        const std::lock_guard lock(mutex_);
        texts_.clear();
        isTextWanted_ = false;
        output_->reset();
    }

    bool isSpeaking() const override {
        const std::lock_guard lock(mutex_);
        return !texts_.empty() || isTextWanted_ || output_->blocksQueued() > 0;
    }

private:
    void work(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (hasWork_.wait(lock, stop, [this] { return !texts_.empty(); })) {
            const auto text = std::move(texts_.front());
            texts_.pop_front();
            // Set under the same lock as the removal from the queue, so that `isSpeaking` sees no
            // gap between them.
            isTextWanted_ = true;
            lock.unlock();
            synthesize(text);
            lock.lock();
            isTextWanted_ = false;
            // Called on the worker with `mutex_` held, so it must not itself call `speak`, `purge`
            // or `isSpeaking`.
            wake_();
        }
    }

    void synthesize(const std::string& utf8) {
        const std::lock_guard lock(library_);
        espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT* events) {
            return static_cast<EspeakVoice*>(events->user_data)->play(samples, count) ? 0 : 1;
        });
        espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, this);
    }

    /// False when the text has been purged, which stops its synthesis.
    bool play(const short* samples, int count) {
        const std::lock_guard lock(mutex_);
        // Checked and written under one lock, so that no purge falls between and leaves a stale
        // piece in the output. The library's closing call has null samples.
        if (isTextWanted_ && samples)
            output_->write({.rate = espeak_ng_GetSampleRate(), .bits = 16},
                           {reinterpret_cast<const char*>(samples), count * sizeof(short)});
        return isTextWanted_;
    }

    std::unique_ptr<WaveOut> output_;
    std::function<void()> wake_;
    std::vector<InstalledVoice> voices_;
    std::mutex library_;
    mutable std::mutex mutex_;
    std::condition_variable_any hasWork_;
    std::deque<std::string> texts_;
    bool isTextWanted_ = false; ///< a text is being synthesized, and has not been purged
    std::jthread worker_;
};

} // namespace

std::unique_ptr<Sapi5Voice> createEspeakVoice(std::unique_ptr<WaveOut> output, std::function<void()> wake) {
    return startLibrary() ? std::make_unique<EspeakVoice>(std::move(output), std::move(wake)) : nullptr;
}

} // namespace quelmar::platform
