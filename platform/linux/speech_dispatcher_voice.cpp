/*
 * Sends queued texts to Speech Dispatcher one at a time and reports how far each has got. The
 * caller only fills the queue; a worker thread talks to the server, and the library's thread says
 * when a message begins or ends. The three share the queues under one mutex, which the worker
 * releases during each request. A text's number is outstanding from the server's reply until the
 * message ends, and a reset forgets all of them. A request that fails or goes unanswered ends the
 * worker for good.
 */
#include "platform/speech_dispatcher_voice.h"

#include "platform/linux/speech_dispatcher_link.h"
#include "platform/linux/voice_order.h"
#include "text/utf8.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quelmar::platform {
namespace {

using namespace std::chrono_literals;

/// While a text is outstanding, the server is asked this often whether it is still there.
constexpr auto checkInterval = 500ms;

/// The server's scales go from -100 to 100. We take an end to be a doubling, or a halving, of the normal value.
int onServerScale(int value, int normal) {
    // With a normal value of 175, 350 gives 100, 250 gives 51 and 87 is clamped to -100. Raising
    // the value to at least 1 matters for negative input: its logarithm is NaN, which the clamp
    // would let through to the cast.
    return static_cast<int>(std::clamp(100 * std::log2(std::max(value, 1) / static_cast<double>(normal)), -100., 100.));
}

// Sorts by language rank, then plain voices before variants; the stable sort keeps the server's
// order among equals. From en, pt-BR variant, pt-PT and plain pt-BR, index 0 is the plain pt-BR, 1
// its variant, 2 pt-PT and 3 en.
int selectVoice(SPDConnection* connection, std::size_t index) {
    const std::unique_ptr<SPDVoice*, decltype(&free_spd_voices)> list(spd_list_synthesis_voices(connection),
                                                                      free_spd_voices);
    std::vector<const SPDVoice*> voices;
    for (auto* const* voice = list.get(); voice && *voice; ++voice)
        voices.push_back(*voice);
    std::ranges::stable_sort(voices, {}, [](const SPDVoice* voice) {
        const bool isVariant = voice->variant && std::string_view(voice->variant) != "none";
        return std::pair(rankOfLanguage(voice->language ? voice->language : ""), isVariant);
    });
    // The link turns a negative result into nothing, so `selectMode` returns false.
    if (index >= voices.size())
        return -1;
    if (voices[index]->language)
        spd_set_language(connection, voices[index]->language);
    return spd_set_synthesis_voice(connection, voices[index]->name);
}

/// Texts and cancellations go to the server from a thread of ours, so that a slow server never delays a key.
class SpeechDispatcherVoice final : public Sapi4Voice {
public:
    explicit SpeechDispatcherVoice(std::function<void()> wake) : wake_(std::move(wake)) {}

    // The reset sets `mustCancel_`, which keeps the worker's loop going past the stop request
    // until the cancellation has been sent.
    ~SpeechDispatcherVoice() override { audioReset(); }

    bool open() { return link_.open(); }

    bool selectMode(std::size_t index) override {
        // The index is captured by value and nothing of this object is used, because an abandoned
        // request may still be running later. The 8 seconds cover up to three exchanges with the
        // server.
        return link_.call([=](SPDConnection* server) { return selectVoice(server, index); }, 8s).has_value();
    }

    void setSpeed(int wordsPerMinute) override {
        link_.call(
            [=](SPDConnection* server) { return spd_set_voice_rate(server, onServerScale(wordsPerMinute, 175)); });
    }

    void setPitch(int hertz) override {
        link_.call([=](SPDConnection* server) { return spd_set_voice_pitch(server, onServerScale(hertz, 100)); });
    }

    void textData(std::string_view text) override {
        const std::lock_guard lock(mutex_);
        texts_.push_back(text::convertLatin1ToUtf8(text::blankControls(text)));
        notifications_.push_back(Notification::TextDataStarted);
        hasWork_.notify_one();
    }

    void audioReset() override {
        const std::lock_guard lock(mutex_);
        texts_.clear();
        // Once their numbers are gone, late events about these texts match nothing in `hear` and
        // so announce nothing.
        outstanding_.clear();
        notifications_.clear();
        mustCancel_ = true;
        hasWork_.notify_one();
    }

    std::optional<Notification> nextNotification() override {
        const std::lock_guard lock(mutex_);
        if (notifications_.empty())
            return std::nullopt;
        const auto notification = notifications_.front();
        notifications_.pop_front();
        return notification;
    }

    bool hasDied() const override { return hasDied_; }

private:
    using Lock = std::unique_lock<std::mutex>;

    // A cancellation goes before any text. With nothing outstanding the worker sleeps until there
    // is work; otherwise it wakes at each interval to send a small request, whose missing answer
    // shows that the server has gone. The last wake lets the owner notice `hasDied`.
    void work(const std::stop_token& stop) {
        const auto hasWork = [this] { return mustCancel_ || !texts_.empty(); };
        for (Lock lock(mutex_); !hasDied_ && (mustCancel_ || !stop.stop_requested());) {
            if (std::exchange(mustCancel_, false))
                request(lock, spd_cancel);
            else if (!texts_.empty())
                sayNextText(lock);
            else if (outstanding_.empty())
                hasWork_.wait(lock, stop, hasWork);
            else if (!hasWork_.wait_for(lock, stop, checkInterval, hasWork))
                request(lock, [](SPDConnection* server) { return spd_set_data_mode(server, SPD_DATA_TEXT); });
        }
        wake_();
    }

    // Expects the lock held and returns with it held, but the queues and `mustCancel_` may have
    // changed in between.
    std::optional<int> request(Lock& lock, std::function<int(SPDConnection*)> call) {
        lock.unlock();
        const auto result = link_.call(std::move(call));
        lock.lock();
        hasDied_ = !result;
        return result;
    }

    void sayNextText(Lock& lock) {
        auto text = std::move(texts_.front());
        texts_.pop_front();
        const auto message = request(lock, [text = std::move(text)](SPDConnection* server) {
            return spd_say(server, SPD_MESSAGE, text.c_str());
        });
        // A reset during the request has already emptied the queues, so this number must not be
        // added; the worker's next round cancels the message.
        if (!message || mustCancel_)
            return;
        // A short text can be over before its number is known here.
        if (*message <= lastEnded_)
            announce({Notification::TextDataDone});
        else
            outstanding_.push_back(*message);
    }

    void hear(int message, SPDNotificationType type) {
        const std::lock_guard lock(mutex_);
        // Kept even for a number not yet outstanding: if 12 ends before `sayNextText` learns that
        // its text is 12, the comparison there still finds it finished.
        if (type != SPD_EVENT_BEGIN)
            lastEnded_ = std::max(lastEnded_, message);
        if (type == SPD_EVENT_BEGIN && std::ranges::count(outstanding_, message) > 0)
            announce({Notification::AudioStart});
        else if (std::erase(outstanding_, message) > 0)
            announce({Notification::AudioStop, Notification::TextDataDone});
    }

    // Needs the mutex held. The wake function therefore must not call back into this voice, as the
    // mutex can't be locked twice by one thread.
    void announce(std::initializer_list<Notification> notifications) {
        notifications_.insert(notifications_.end(), notifications);
        wake_();
    }

    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable_any hasWork_;
    std::deque<std::string> texts_;
    std::vector<int> outstanding_; ///< the server's numbers for the texts that it has yet to finish
    std::deque<Notification> notifications_;
    int lastEnded_ = 0;
    bool mustCancel_ = false;
    std::atomic<bool> hasDied_ = false;
    SpeechDispatcherLink link_{[this](int message, SPDNotificationType type) { hear(message, type); }};
    // Declared last, so it starts when all other members exist and is stopped and joined before
    // any of them is destroyed.
    std::jthread worker_{[this](const std::stop_token& stop) { work(stop); }};
};

} // namespace

std::unique_ptr<Sapi4Voice> createSpeechDispatcherVoice(std::function<void()> wake) {
    auto voice = std::make_unique<SpeechDispatcherVoice>(std::move(wake));
    return voice->open() ? std::move(voice) : nullptr;
}

} // namespace quelmar::platform
