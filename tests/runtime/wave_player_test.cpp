/*
 * Plays sound files from the private home through the runtime's player and looks at the blocks,
 * formats and time that the fake desktop recorded. It covers how sound is cut into blocks, what a
 * key or a broken file does, and how the tuning alters rate and length.
 */
#include "tests/support/runtime_fixture.h"

#include <cmath>

namespace quelmar::runtime {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class WavePlayerTest : public test::RuntimeFixture {
protected:
    Result<> play(std::string_view image, WaveTuning tuning = {}) {
        desktop.played.clear();
        // Written in lower case and asked for in upper case, so the name has to be found whatever
        // its case.
        home.write("sound.wav", image);
        return runtime().player.playWaveFile("SOUND.WAV", tuning);
    }

    std::vector<std::size_t> blockSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& block : desktop.played)
            sizes.push_back(block.samples.size());
        return sizes;
    }
};

std::string imageOf(std::size_t size, platform::SoundFormat format = {}) {
    return platform::buildWavImage(std::string(size, '\x10'), format);
}

TEST_F(WavePlayerTest, PlaysAFileToItsEndInWholeFrames) {
    EXPECT_TRUE(play(imageOf(65600)));
    EXPECT_THAT(blockSizes(), ElementsAre(65278, 322));
    // The default format takes 11025 bytes a second: 65600 / 11025 is about 5.95s.
    EXPECT_EQ(desktop.elapsed(), 5950ms);
    EXPECT_TRUE(play(imageOf(80000, {.bits = 16, .channels = 2}), {.waveCompress = true, .waveFastRate = true}));
    // A frame of 16-bit stereo has 4 bytes and both blocks are multiples of 4. Together they are
    // still 80000 bytes, so compression left this sound alone.
    EXPECT_THAT(blockSizes(), ElementsAre(65532, 14468));
    // The fast rate is one and a half times 11025, or 16537.5, with the fraction dropped.
    EXPECT_EQ(desktop.played[0].format, (platform::SoundFormat{16537, 16, 2}));
}

TEST_F(WavePlayerTest, AKeyStopsTheSoundAndStaysQueued) {
    desktop.interruptAfter(100ms, 'x');
    EXPECT_TRUE(play(imageOf(1'000'000)));
    EXPECT_EQ(desktop.elapsed(), 100ms);
    EXPECT_EQ(console().readKey(), 'x');
    EXPECT_FALSE(runtime().player.isWavePlaying());
}

TEST_F(WavePlayerTest, ReportsFilesThatAreMissingOrBroken) {
    EXPECT_FALSE(runtime().player.playWaveFile("absent.wav"));
    EXPECT_FALSE(play("RIFFxxxxWAVEfmt "));
    // The header promises 1000 bytes of sound, but the file ends before them.
    EXPECT_FALSE(play(imageOf(1000).substr(0, 500)));
}

TEST_F(WavePlayerTest, CompressionHalvesAVoicedSound) {
    std::string voiced;
    for (int i = 0; i < 20000; ++i)
        voiced += {'\0', static_cast<char>(100 * std::sin(i * 2 * M_PI / 105))};
    EXPECT_TRUE(play(platform::buildWavImage(voiced, {.bits = 16}), {.waveCompress = true}));
    EXPECT_EQ(desktop.played[0].format, platform::SoundFormat{});
    // The 20000 samples are halved to about 10000 and come out with one byte each.
    EXPECT_NEAR(desktop.played[0].samples.size(), 10000, 400);
    // Short, empty and odd lengths must never come out longer than they went in.
    for (const std::size_t size : {0, 999, 1000, 1320, 1321, 2400})
        EXPECT_LE(compressPitchPeriods(voiced.substr(0, size), {.rate = 16000}).size(), size);
}

} // namespace
} // namespace quelmar::runtime
