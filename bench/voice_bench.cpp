// Times the voices that take whole texts, each beside libespeak-ng called directly in the same run: how soon the
// eSpeak NG voice sounds after a text is handed over and how much it still sounds after a purge, and how much faster
// than real time our MBROLA voice makes sound. Run build/bench/voice_bench; it fails when a target is missed.

#include "platform/espeak_voice.h"
#include "tests/support/private_home.h"
#include "text/latin1.h"
#include "text/utf8.h"
#include "tts/engine.h"

#include <espeak-ng/espeak_ng.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace quelmar {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int rounds = 20;
// Both limits are held against the largest of the twenty rounds, not the median, so one slow round
// is enough to fail the test.
constexpr double latestFirstSoundMs = 30;
constexpr double latestSilenceMs = 30;
// Seconds of sound made per second of work: at 200, a minute of sound may take at most 0.3 s.
constexpr double slowestRealTimeFactor = 200;

// The voice gets this as it stands and libespeak-ng gets it converted to UTF-8. The space at the
// end keeps the last word apart from the first when copies are joined.
constexpr std::string_view sentence =
    "Você tem três cartas novas. A primeira é de Ana Maria, sobre a reunião de amanhã, "
    "às nove e meia; a segunda chegou ontem à noite, e a terceira não tem assunto. "_l1;

// Keeps fractions, and is negative when `end` comes before `start`; the purge figure counts on
// that.
double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Takes its own copy to sort, and needs at least one value. Five values give the middle one, at
// index 2; twenty give index 10, the upper of the two in the middle.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// A sound card that writes down when sound came, and that sounds until it is reset.
class TimedWaveOut final : public platform::WaveOut {
public:
    // The voice takes ownership of the sound card, so the test keeps this shared log to read the
    // times. The mutex is there because the test polls while the voice may be writing.
    struct Log {
        std::mutex mutex;
        std::optional<Clock::time_point> firstWrite;
        Clock::time_point lastWrite;
        int blocks = 0;
    };

    explicit TimedWaveOut(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    void write(platform::SoundFormat /*format*/, std::string_view /*samples*/) override {
        const std::lock_guard lock(log_->mutex);
        const auto now = Clock::now();
        // Keeps the earliest time until the test clears it; later blocks move only `lastWrite`.
        log_->firstWrite = log_->firstWrite.value_or(now);
        log_->lastWrite = now;
        ++log_->blocks;
    }

    // The count falls only in reset(), not as time passes, so a block once written stays queued.
    int blocksQueued() const override {
        const std::lock_guard lock(log_->mutex);
        return log_->blocks;
    }

    // Leaves both times alone, so the last write can still be compared with the moment of the
    // purge.
    void reset() override {
        const std::lock_guard lock(log_->mutex);
        log_->blocks = 0;
    }

private:
    std::shared_ptr<Log> log_;
};

/// libespeak-ng's own synchronous synthesis of `utf8`. The callback may stop it by returning true.
void synthesizeDirectly(const std::string& utf8, bool (*onSamples)(short* samples, int count, void* user), void* user) {
    // The library's callback is a plain function pointer that can capture nothing, so the caller's
    // function waits here and `user` travels with the events. Calls must not overlap, since they
    // share this one slot.
    static decltype(onSamples) callback;
    callback = onSamples;
    espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT* events) {
        return callback(samples, count, events->user_data) ? 1 : 0;
    });
    // The size counts the terminating zero, and an end position of 0 sets no end. `user` may point
    // at a caller's local variable, because synthesis is over when this returns.
    espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, user);
}

class VoiceBench : public testing::Test {
protected:
    void SetUp() override {
        voice = platform::createEspeakVoice(std::make_unique<TimedWaveOut>(log), [] {});
        ASSERT_TRUE(voice);
        ASSERT_TRUE(voice->setVoice(0)); // Brazilian Portuguese
    }

    /// Waits until the voice has finished with all that it was given.
    void waitUntilIdle() {
        // The purge comes first because the card never drains by itself. libespeak-ng keeps its
        // state in globals, so the direct calls below come only after this wait.
        voice->purge();
        while (voice->isSpeaking())
            std::this_thread::sleep_for(1ms);
    }

    std::shared_ptr<TimedWaveOut::Log> log = std::make_shared<TimedWaveOut::Log>();
    std::unique_ptr<platform::Sapi5Voice> voice;
};

TEST_F(VoiceBench, TheEspeakVoiceSoundsAtOnceAndFallsSilentAtOnce) {
    const std::string utf8 = text::convertLatin1ToUtf8(sentence);
    std::vector<double> ourFirstSound;
    std::vector<double> theirFirstSound;
    std::vector<double> soundAfterPurge;
    for (int round = 0; round < rounds; ++round) {
        waitUntilIdle();
        {
            const std::lock_guard lock(log->mutex);
            // Cleared only once the voice is idle, so that a late block of the round before is not
            // taken for the first of this one.
            log->firstWrite.reset();
        }
        const auto handedOver = Clock::now();
        voice->speak(sentence);
        // The sleep is the loop's last step and so runs after the lock is released; sleeping with
        // the lock held would hold up write(). The time comes from the log, so the polling
        // interval adds nothing to it.
        for (bool hasSounded = false; !hasSounded; std::this_thread::sleep_for(100us)) {
            const std::lock_guard lock(log->mutex);
            hasSounded = log->firstWrite.has_value();
        }
        ourFirstSound.push_back(millisecondsSince(handedOver, *log->firstWrite));

        // Lets the voice get on with the sentence, so that the purge cuts into speech under way.
        std::this_thread::sleep_for(20ms);
        const auto purged = Clock::now();
        voice->purge();
        // Read before the wait below, so the voice must report silence as soon as purge() returns.
        const bool isStillSpeaking = voice->isSpeaking();
        // Longer than the 30 ms allowed, so a block that comes too late is still seen. A last
        // write 4 ms before the purge counts as 0, one 12 ms after it as 12.
        std::this_thread::sleep_for(50ms);
        {
            const std::lock_guard lock(log->mutex);
            // Sound written after the purge would be heard.
            soundAfterPurge.push_back(std::max(0.0, millisecondsSince(purged, log->lastWrite)));
        }
        EXPECT_FALSE(isStillSpeaking);

        waitUntilIdle();
        Clock::time_point firstSamples;
        const auto started = Clock::now();
        synthesizeDirectly(
            utf8,
            [](short* /*samples*/, int /*count*/, void* user) {
                *static_cast<Clock::time_point*>(user) = Clock::now();
                // Stops the library at its first samples, as only their time is wanted.
                return true;
            },
            &firstSamples);
        theirFirstSound.push_back(millisecondsSince(started, firstSamples));
    }
    std::printf("first sound: ours %.2f ms, libespeak-ng alone %.2f ms (medians of %d; largest of ours %.2f ms)\n",
                median(ourFirstSound), median(theirFirstSound), rounds, std::ranges::max(ourFirstSound));
    std::printf("sound written after a purge: %.2f ms at most\n", std::ranges::max(soundAfterPurge));
    EXPECT_LE(std::ranges::max(ourFirstSound), latestFirstSoundMs);
    EXPECT_LE(std::ranges::max(soundAfterPurge), latestSilenceMs);
}

TEST_F(VoiceBench, OurMbrolaVoiceIsManyTimesFasterThanRealTime) {
    const test::PrivateHome home;
    auto engine =
        tts::TtsEngine::initTtsEngine(home.files(), "br4", tts::FrontEndFiles::named(R"(c:\zelvin\ustanitts\portug)"),
                                      [](std::string_view message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(engine);
    std::string text;
    for (int copy = 0; copy < 50; ++copy)
        text += sentence;
    const std::string utf8 = text::convertLatin1ToUtf8(text);

    std::vector<double> ourFactors;
    std::vector<double> theirFactors;
    for (int round = 0; round < 5; ++round) {
        std::size_t samples = 0;
        const auto started = Clock::now();
        ASSERT_TRUE(engine->speakTtsText(text, [&](platform::SoundFormat format, std::string_view bytes) {
            samples += bytes.size() / format.bytesPerFrame();
            return true;
        }));
        // At 16 samples to the millisecond, 1,600,000 samples are 100,000 ms of sound; made in 250
        // ms, they give a factor of 400.
        ourFactors.push_back(samples / 16.0 / millisecondsSince(started, Clock::now()));

        waitUntilIdle();
        std::size_t theirSamples = 0;
        const auto theirStart = Clock::now();
        synthesizeDirectly(
            utf8,
            [](short* /*samples*/, int count, void* user) {
                *static_cast<std::size_t*>(user) += count;
                // Lets synthesis run to the end, so that the whole text is counted.
                return false;
            },
            &theirSamples);
        // The library is asked for its own rate, so the two factors compare even when the rates
        // differ.
        theirFactors.push_back(theirSamples / (espeak_ng_GetSampleRate() / 1000.0) /
                               millisecondsSince(theirStart, Clock::now()));
    }
    const double ours = median(ourFactors);
    const double theirs = median(theirFactors);
    std::printf("sound made per second: ours %.0f s, libespeak-ng %.0f s, ratio %.2f (medians of 5)\n", ours, theirs,
                ours / theirs);
    // Only our own factor has a target; the ratio to libespeak-ng is just printed.
    EXPECT_GE(ours, slowestRealTimeFactor);
}

} // namespace
} // namespace quelmar
