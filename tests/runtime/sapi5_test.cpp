/*
 * Runs the SAPI 5 server on a real eSpeak voice whose sound goes to a counting sound card instead
 * of a device. The card and the test share one set of counters behind a mutex, because the voice
 * may write while the test reads. Holding the blocks keeps a server speaking until it is silenced;
 * releasing them lets a text run to its end, so that its length can be measured in bytes.
 */
#include "platform/espeak_voice.h"
#include "runtime/speech/sapi5_server.h"
#include "tests/support/child_process.h"
#include "text/strings.h"

#include <gtest/gtest.h>

#include <mutex>

namespace quelmar::runtime {
namespace {

using test::eventually;

/// A sound card that never finishes a block, so that only a purge empties it; or, told so, one that finishes each block
/// at once.
class HeldWaveOut final : public platform::WaveOut {
public:
    // The bytes add up over the whole test, even across servers, while the blocks go back to 0 at
    // a purge.
    struct Heard {
        std::size_t bytes = 0;
        int blocks = 0;
        int rate = 0;
        bool holdsBlocks = true;
    };

    // The voice owns the card, so the counters are shared: the test can read them whether the card
    // still exists or not.
    explicit HeldWaveOut(std::shared_ptr<std::mutex> mutex, std::shared_ptr<Heard> heard)
        : mutex_(std::move(mutex)), heard_(std::move(heard)) {}

    void write(platform::SoundFormat format, std::string_view samples) override {
        const std::lock_guard lock(*mutex_);
        heard_->bytes += samples.size();
        heard_->rate = format.rate;
        ++heard_->blocks;
    }

    int blocksQueued() const override {
        const std::lock_guard lock(*mutex_);
        // While blocks are held, every one written since the last purge counts as queued.
        return heard_->holdsBlocks ? heard_->blocks : 0;
    }

    void reset() override {
        const std::lock_guard lock(*mutex_);
        heard_->blocks = 0;
    }

private:
    std::shared_ptr<std::mutex> mutex_;
    std::shared_ptr<Heard> heard_;
};

class Sapi5Test : public ::testing::Test {
protected:
    std::unique_ptr<SpeechServer> start(int voice, int speed = 0) {
        auto engine = platform::createEspeakVoice(std::make_unique<HeldWaveOut>(mutex, heard), [] {});
        // The names are read before the engine is moved into the server. Without an engine they
        // stay as they were.
        if (engine)
            names = engine->voiceNames();
        return startSapi5(std::move(engine), {.engineType = 5, .voice = voice, .speed = speed});
    }

    // Gives a copy made under the lock, so the fields of one result belong together.
    HeldWaveOut::Heard now() const {
        const std::lock_guard lock(*mutex);
        return *heard;
    }

    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<HeldWaveOut::Heard> heard = std::make_shared<HeldWaveOut::Heard>();
    std::vector<std::string> names;
};

TEST_F(Sapi5Test, ListsTheBrazilianVoiceFirstAndSpeaksThroughOurSound) {
    const auto server = start(0);
    ASSERT_TRUE(server);
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(text::contains(names.front(), "Brazil")) << names.front();
    server->speakOnServer("Opção número três."_l1);
    ASSERT_TRUE(eventually([&] { return now().bytes > 0; }));
    EXPECT_TRUE(server->isServerSpeaking());
    EXPECT_EQ(now().rate, 22050);
}

TEST_F(Sapi5Test, APurgeStopsALongTextAtOnceAndTheNextIsSpoken) {
    const auto server = start(1);
    ASSERT_TRUE(server);
    std::string longText;
    for (int sentence = 0; sentence < 200; ++sentence)
        longText += "Esta é uma frase bem comprida, que leva muito tempo para ser dita. "_l1;
    server->speakOnServer(longText);
    // Waits behind the long text, so the purge has to drop it as well for the server to fall
    // silent.
    server->speakOnServer("depois");
    ASSERT_TRUE(eventually([&] { return now().bytes > 0; }));
    server->silenceServer();
    EXPECT_FALSE(server->isServerSpeaking());
    const auto afterPurge = now().bytes;

    server->speakOnServer("outra");
    // The purge set the blocks to 0, so a count above that means that "outra" has begun to sound.
    ASSERT_TRUE(eventually([&] { return server->isServerSpeaking() && now().blocks > 0; }));
    server->silenceServer();
    // The long text, at 22050 samples a second, would have given far more than a few seconds of sound.
    EXPECT_LT(now().bytes, afterPurge + 22050 * 2 * 5);
    // A sample takes 2 bytes, so a minute of sound is 22050 × 2 × 60 = 2,646,000 bytes.
    EXPECT_LT(now().bytes, std::size_t{22050 * 2 * 60});
}

// Two steps make a level, and the levels may lie anywhere on the scale.
TEST_F(Sapi5Test, EveryTwoStepsOfTheSpeedAreHeard) {
    // With blocks finished at once, the server falls silent as soon as the whole text is made into
    // sound. No voice exists yet, so this needs no lock.
    heard->holdsBlocks = false;
    double slower = 0;
    for (int speed = -10; speed <= 10; speed += 2) {
        const auto server = start(1, speed);
        ASSERT_TRUE(server);
        // The counter still holds the sound of the slower servers before this one.
        const auto before = now().bytes;
        server->speakOnServer("Chegaram duas cartas novas de Maria, com as fotos da festa.");
        ASSERT_TRUE(eventually([&] { return !server->isServerSpeaking(); }));
        const auto length = static_cast<double>(now().bytes - before);
        if (speed > -10) {
            // If speed -10 gave 400,000 bytes, -8 must give fewer than about 377,000. The first
            // speed has nothing to be compared with.
            EXPECT_GT(slower, length * 1.06) << speed << ": " << length << " after " << slower;
        }
        slower = length;
    }
}

} // namespace
} // namespace quelmar::runtime
