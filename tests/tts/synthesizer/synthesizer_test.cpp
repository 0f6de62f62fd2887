/*
 * Measures the sound of the program's own synthesizer instead of comparing it with a recording:
 * its length, its loudness within a window and its pitch. The fixture opens the library, and its
 * helpers write phoneme lines, flush and read until nothing is left. Further tests feed the
 * library bad lines, wrong files and damaged databases, which must be refused. Times are in
 * milliseconds and are turned into samples at 16000 Hz.
 */
#include "tests/support/cases.h"
#include "tests/support/private_home.h"
#include "text/strings.h"
#include "tts/mbrola.h"
#include "tts/synthesizer/diphone_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quelmar::tts {
namespace {

using Samples = std::vector<std::int16_t>;
using SamplesView = std::span<const std::int16_t>;

constexpr std::size_t millisecond = 16;

// The result is a view, so the samples must outlive it, and both times must lie within them. From
// 105 to 125 it starts at sample 1680 and holds 320.
SamplesView between(const Samples& samples, std::size_t fromMs, std::size_t toMs) {
    return SamplesView(samples).subspan(fromMs * millisecond, (toMs - fromMs) * millisecond);
}

double product(SamplesView a, SamplesView b) {
    // The start value 0.0 makes the sum a double; an int would soon overflow with squares of 16
    // bit samples. The second view must be at least as long as the first.
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

double loudness(SamplesView samples) {
    // The root of the mean square; an empty view would divide by zero.
    return std::sqrt(product(samples, samples) / samples.size());
}

/// By the shortest delay at which the sound is about as like itself as at any.
double pitchOf(SamplesView samples) {
    // The first half is compared with equally long stretches further on, so a delay may never
    // exceed half the window. The shortest delay of 32 samples sets the highest pitch at 500 Hz,
    // and 60 ms of sound reach down to about 33 Hz.
    const auto start = samples.first(samples.size() / 2);
    std::vector<double> likeness(start.size());
    for (std::size_t lag = 32; lag < start.size(); ++lag)
        likeness[lag] = product(start, samples.subspan(lag)) / loudness(samples.subspan(lag, start.size()));
    const double best = std::ranges::max(likeness);
    // Two periods are as alike as one, so the greatest likeness alone might halve the pitch. At
    // 200 Hz the delays 80 and 160 both score high, and taking the first above 95 percent gives
    // 16000 / 80 = 200.
    return 16000.0 / (std::ranges::find_if(likeness, [&](double it) { return it > 0.95 * best; }) - likeness.begin());
}

/// Our own library and voice, loaded as the engine loads them.
class OwnSynthesizer : public testing::Test {
protected:
    void SetUp() override {
        auto opened = Mbrola::openBest(home.files(), "nowhere");
        ASSERT_TRUE(opened);
        mbrola = *std::move(opened);
    }

    void readInto(Samples& samples, std::size_t bufferSize = 16000) {
        Samples buffer(bufferSize);
        // An empty read ends the loop. The pieces are copied at once because the next read uses
        // the same buffer again.
        for (auto read = *mbrola->read(buffer); !read.empty(); read = *mbrola->read(buffer))
            samples.insert(samples.end(), read.begin(), read.end());
    }

    /// Commas part the lines.
    Samples say(std::string_view lines) {
        // Drops whatever an earlier call left behind, so that one test can call this many times.
        mbrola->reset();
        for (const auto line : text::split(lines, ','))
            EXPECT_TRUE(mbrola->write(line)) << line;
        // The end of the sound is held back until the library knows that no further line will
        // come.
        mbrola->flush();
        Samples samples;
        readInto(samples);
        return samples;
    }

    test::PrivateHome home;
    std::unique_ptr<Mbrola> mbrola;
};

TEST_F(OwnSynthesizer, GivesEachPhonemeItsTime) {
    EXPECT_EQ(mbrola->rate(), 16000);
    const auto samples = say("_ 100,;a comment,a 300 50 120,_ 200,s 40,unknown 100,,t 200,u 60.5");
    // The durations add up to 1000.5 ms, thus 16008 samples: the comment and the empty line take
    // no time, but the unknown phoneme takes its 100 ms.
    ASSERT_EQ(samples.size(), 1000.5 * millisecond);
    // The third window spans the unknown phoneme and the closed part of the t, which bursts only
    // near its end at 940 ms.
    for (const auto& [from, to] : CasesOf<int, int>{{0, 88}, {412, 595}, {645, 895}})
        EXPECT_LT(loudness(between(samples, from, to)), 10) << from;
    for (const auto& [from, to] : CasesOf<int, int>{{105, 125}, {360, 380}, {605, 635}, {915, 940}, {945, 980}})
        EXPECT_GT(loudness(between(samples, from, to)), 200) << from;
}

TEST_F(OwnSynthesizer, SoundsEveryPairThatTheFrontEndCountsOn) {
    const auto pairs = home.read(R"(c:\zelvin\ustanitts\portug.dfn)");
    for (const auto pair : text::splitLines(pairs)) {
        const auto names = text::split(pair, ' ');
        if (names.size() != 2 || pair.starts_with(';'))
            continue;
        // The first sound lasts until 80 ms and the second until 160, so each window stays 5 ms
        // clear of the join. The short a gives the second sound a neighbour to run into.
        const auto samples = say(text::concat(names[0], " 80,", names[1], " 80,a 20"));
        EXPECT_TRUE(names[0] == "_" || loudness(between(samples, 15, 75)) > 20) << pair;
        EXPECT_TRUE(names[1] == "_" || loudness(between(samples, 95, 155)) > 20) << pair;
    }
}

TEST_F(OwnSynthesizer, HoldsAnyPitchOnEveryVoicedSound) {
    for (const auto name : text::split("a @ e ee i o oo u am em im om um y w m n nh l lh", ' '))
        for (const int hertz : {70, 120, 230, 340}) {
            // The sound runs from 80 to 380 ms, and its pitch point at 50 percent falls at 230,
            // the middle of the window.
            const auto samples = say(text::concat("a 80,", name, " 300 50 ", std::to_string(hertz), ",a 80"));
            // The window lies over the join of the two diphones.
            EXPECT_NEAR(pitchOf(between(samples, 200, 260)), hertz, hertz * 0.05) << name;
        }
}

TEST_F(OwnSynthesizer, GlidesFromPitchPointToPitchPointAcrossPhonemes) {
    // The points lie at 200, 1000, 1400 and 1800 ms. Midway between 100 and 200 Hz, at 600 ms, 150
    // is due, and before the first and after the last point the pitch holds.
    const auto samples = say("o 400 50 100,o 400,o 400 50 200,o 800 25 200 75 130");
    for (const auto& [at, hertz] : CasesOf<int, int>{{100, 100}, {600, 150}, {1100, 200}, {1600, 165}, {1900, 130}})
        EXPECT_NEAR(pitchOf(between(samples, at - 20, at + 20)), hertz, hertz * 0.05) << at;
}

TEST_F(OwnSynthesizer, GivesTheSameSoundWhileLinesAreStillComing) {
    constexpr std::string_view lines = "_ 50,f 90 50 110,a 150 80 140,l 60,a 90 50 90,s2 90,_ 50";
    const auto whole = say(lines);
    mbrola->reset();
    Samples streamed;
    for (const auto line : text::split(lines, ',')) {
        ASSERT_TRUE(mbrola->write(line));
        // Seven samples at a time make the reads end at odd places, where a lost or doubled sample
        // would show.
        readInto(streamed, 7);
    }
    // The lines last 580 ms together, so more than half must be ready before the flush.
    EXPECT_GT(streamed.size(), 300 * millisecond);
    mbrola->flush();
    readInto(streamed, 7);
    EXPECT_EQ(streamed, whole);
}

TEST_F(OwnSynthesizer, RefusesBadLinesAndSurvivesAbsurdOnes) {
    for (const auto* line : {"a", "a x", "a -1", "a nan", "a 1e99", "a 100 50", "a 100 50 inf", "\xFF\x01 ?"})
        EXPECT_FALSE(mbrola->write(line)) << line;
    // Durations of 0, 0.001, 100, 1 and 99 ms make 200.001 ms, and the rest is less than a sample.
    // Pitches and places out of range must not change the length.
    EXPECT_EQ(say("a 0 0 0,p 0.001,a 100 900 1e300 -5 -7,t 1,i 99 50 0").size(), 200 * millisecond);
}

TEST(Mbrola, NeedsALibraryWithItsEntryPointsAndADatabase) {
    using platform::SharedLibrary;
    const test::PrivateHome home;
    const auto& folder = home.folders().libraries;
    const auto database = home.folders().program + "/ustanitts/br4";
    EXPECT_TRUE(Mbrola::open(SharedLibrary::loadFrom(folder, "missing"), database).failedWith(Error::NotFound));
    // A library that exists but lacks the entry points is told apart from one that isn't found.
    EXPECT_TRUE(Mbrola::open(SharedLibrary::loadInstalled("ssl"), database).failedWith(Error::BadData));
    for (const auto& notADatabase : {folder, folder + "/missing", folder + "/libquelmar_synthesizer.so"})
        EXPECT_TRUE(Mbrola::open(SharedLibrary::loadFrom(folder, "quelmar_synthesizer"), notADatabase)
                        .failedWith(Error::ReadFailed));
}

TEST(DiphoneDatabase, IsRefusedWhenCutShortOrPointingOutsideItself) {
    // The smallest database that is accepted, so each refusal below is due to its one change.
    const DiphoneDatabase sound{160, {{"_"}}, {{0, 1, 3}}, {1.5}, {-2, 0, 300}};
    const auto bytes = encodeDiphoneDatabase(sound);
    ASSERT_TRUE(decodeDiphoneDatabase(bytes));
    EXPECT_EQ(encodeDiphoneDatabase(*decodeDiphoneDatabase(bytes)), bytes);
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(decodeDiphoneDatabase(bytes.substr(0, size))) << size;

    std::vector damaged(5, sound);
    // Five copies with one fault each: no period, an end beyond the three samples, a begin moved
    // to 2, a second phoneme without diphones of its own, and no phoneme named "_".
    damaged[0].period = 0;
    damaged[1].diphones[0].end = 4;
    damaged[2].diphones[0].begin = 2;
    damaged[3].phonemes.push_back({"a"});
    damaged[4].phonemes[0].name = "a";
    for (const auto& database : damaged)
        EXPECT_FALSE(decodeDiphoneDatabase(encodeDiphoneDatabase(database)));
}

} // namespace
} // namespace quelmar::tts
