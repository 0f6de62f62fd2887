/*
 * Builds WAV images and parses them back, whole, with a foreign chunk, cut short and with
 * impossible formats.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

namespace quelmar::platform {
namespace {

using namespace std::string_literals;

TEST(RiffImage, HeaderIsTheCanonicalOne) {
    // The size after RIFF is 136, the 100 bytes of samples and 36 of header. The s suffix keeps
    // the string from ending at its first null byte.
    EXPECT_EQ(buildWavHeader(100, {16000, 16, 1}),
              "RIFF\x88\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x80\x3E\0\0\0\x7D\0\0\2\0\x10\0data\x64\0\0\0"s);
}

TEST(RiffImage, SkipsOtherChunks) {
    auto image = buildWavImage("samples and more", {22050, 16, 2});
    // Offset 36 lies between the format and the data. The chunk's three bytes are followed by a
    // padding byte that its length does not count.
    image.insert(36, "LIST\3\0\0\0abc\0"s);
    const auto sound = parseRiffImage(image);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format, (SoundFormat{22050, 16, 2}));
    EXPECT_EQ(sound->samples, "samples and more");
}

TEST(RiffImage, RefusesWhatIsCutShortOrAbsurd) {
    const auto image = buildWavImage("abcd", {});
    for (std::size_t length = 0; length < wavHeaderSize; ++length)
        EXPECT_FALSE(parseRiffImage(image.substr(0, length))) << length;
    // With the header complete, missing samples are no refusal but are marked.
    EXPECT_TRUE(parseRiffImage(std::string_view(image).substr(0, wavHeaderSize + 1))->isTruncated);
    for (const SoundFormat absurd : {SoundFormat{0, 8, 1}, {11025, 0, 1}, {11025, 8, 0}, {2'000'000'000, 8, 1}})
        EXPECT_FALSE(parseRiffImage(buildWavImage("abcd", absurd)));
}

} // namespace
} // namespace quelmar::platform
