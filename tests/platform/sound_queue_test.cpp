/*
 * Feeds a sine tone to a SoundQueue in two blocks, cuts it off and checks that the output has no
 * jump at the seam or the cut.
 */
#include "platform/sound_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quelmar::platform {
namespace {

TEST(SoundQueue, JoinsBlocksAndFadesACutWithoutAJump) {
    std::string tone;
    for (int i = 0; i < 1000; ++i)
        tone += static_cast<char>(128 + std::lround(100 * std::sin(i * 0.05)));
    SoundQueue queue(44100);
    queue.push({}, tone.substr(0, 30));
    queue.push({}, tone.substr(30));
    // Four frames are made from each sample, so the first 30 samples last about 120 frames: both
    // blocks remain after 100, one after 130.
    EXPECT_EQ(queue.blocksLeftAfter(100), 2);
    EXPECT_EQ(queue.blocksLeftAfter(130), 1);

    std::vector<StereoFrame> output(1000);
    queue.mixInto(std::span(output).first(640));
    queue.clear();
    queue.mixInto(std::span(output).subspan(640));

    // An amplitude of 100 in 8 bits becomes 25600 in 16, and the tone comes 11 frames late.
    for (std::size_t i = 12; i < 640; ++i)
        ASSERT_NEAR(output[i].right, 25600 * std::sin((i - 11) * 0.05 / 4), 400) << i;
    // After the cut the sound may fall by about a tenth of its amplitude per frame, until it
    // reaches zero.
    for (std::size_t i = 640; i < output.size(); ++i)
        ASSERT_NEAR(output[i].left, output[i - 1].left, 2600) << i;
    EXPECT_EQ(output.back().left, 0);
}

} // namespace
} // namespace quelmar::platform
