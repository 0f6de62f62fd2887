/*
 * Checks how phoneme text becomes sound, using a tiny database written into a private home. Each
 * unit is a run of one repeated byte, so the length and content of a result show which units were
 * played and how far they were cut. The tests go from splitting a token into units, through cuts,
 * gaps and substitutes for missing units, to the images handed to the sink.
 */
#include "platform/sound.h"
#include "runtime/speech/builtin/diphone_synthesizer.h"
#include "runtime/speech/builtin/phoneme_text.h"
#include "tests/support/cases.h"
#include "tests/support/private_home.h"

#include <gmock/gmock.h>

namespace quelmar::runtime::builtin {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;

TEST(PhonemeText, SplitsTokensIntoUnits) {
    // When a glide follows a consonant and vowel, the vowel is named twice: "pays" gives "pa" with
    // 0.6, then "ay", then "s". A tilde moves behind the glide, so "pA~w" ends in "Aw~" while its
    // first unit takes "^". A token starting with "_" stays whole, unlike "as".
    for (const auto& [token, units] :
         CasesOf<std::string_view, std::vector<PhonemeUnit>>{{"", {}},
                                                             {"pra", {{"p"}, {"ra"}}},
                                                             {"tchi", {{"tchi"}}},
                                                             {"marr", {{"ma"}, {"rr"}}},
                                                             {"pays", {{"pa", 0.6}, {"ay"}, {"s"}}},
                                                             {"ay", {{"ay"}}},
                                                             {"pA~w", {{"pA^", 0.6}, {"Aw~"}}},
                                                             {"le^y", {{"le^", 0.6}, {"ey^"}}},
                                                             {"o~y", {{"oy~"}}},
                                                             {"as", {{"a", 0.7}, {"s"}}},
                                                             {"_s", {{"_s"}}},
                                                             {"_w", {{"_w"}}}})
        EXPECT_EQ(splitToken(token), units) << token;
}

/// A database whose units are 1000 samples of one value each.
class Synthesizer : public ::testing::Test {
protected:
    Synthesizer() {
        // "$A" at 0, in the bytes of the file's format.
        std::string index = "\x02$Ajunk..\xE8\x03\0\0\0\0"s;
        std::string samples(1000, 'a');
        for (const auto& [name, value] : Cases{{"$ECIRC", "e"}, {"$NN", "n"}, {"$P", "p"}, {"$TA", "t"}}) {
            // The entry must be written before the samples are appended, because the size at that
            // moment is the offset where the unit starts.
            index += encodeIndexEntry({std::string(name), 1000, static_cast<std::uint32_t>(samples.size())});
            samples.append(1000, value[0]);
        }
        // Both entries point outside the 5000 samples: $VA would end at 5001, one too far, and for
        // $XA offset plus length no longer fits in 32 bits. The rebuilding test expects them to
        // count as missing.
        index += encodeIndexEntry({"$VA", 1000, 4001}) + encodeIndexEntry({"$XA", 1000, 0xFFFFFFFF});
        home.write("db.IND", index + std::string(20, '\xFF'));
        home.write("db.DIF", samples);
        home.write("_98.wav", platform::buildWavImage(std::string(500, 'b'), {}));
        // Recordings are named by character code, so this one is for "c" and the one above for
        // "b". This one is too long to be played.
        home.write("_99.wav", platform::buildWavImage(std::string(63957, 'c'), {}));
    }

    std::vector<std::string> images(std::string_view phonemes, DiphoneCuts cuts = {}, bool wantsMore = true) {
        DiphoneSynthesizer voice(home.files(), ".", *DiphoneDatabase::openDiphoneDatabase(home.files(), "db"));
        voice.setDiphoneCuts(cuts);
        std::vector<std::string> heard;
        voice.speakPhonemes(phonemes, [&](std::string_view samples) {
            // Copied into a string, since the sink is given only a view.
            heard.emplace_back(samples);
            return wantsMore;
        });
        return heard;
    }

    // Gives the first image only, so it suits sounds of up to 63000 samples; longer ones need
    // images().
    std::string sound(std::string_view phonemes, DiphoneCuts cuts = {}) {
        const auto all = images(phonemes, cuts);
        return all.empty() ? "" : all.front();
    }

    test::PrivateHome home;
};

TEST_F(Synthesizer, CutsOnlyUnstressedUnitsOfSeveralPhonemes) {
    EXPECT_EQ(sound("[t/A]"), std::string(1000, 't'));
    EXPECT_EQ(sound("[a]"), std::string(1000, 'a'));
    // A cut of 400 leaves 600, but a minimum of 800 wins over that, and a minimum of 5000 cannot
    // exceed the unit's own 1000. A cut beyond the unit leaves nothing, and a negative one
    // lengthens nothing.
    for (auto [cuts, length] : CasesOf<DiphoneCuts, std::size_t>{
             {{400, 0}, 600}, {{400, 800}, 800}, {{400, 5000}, 1000}, {{5000, -7}, 0}, {{-400, 0}, 1000}})
        EXPECT_EQ(sound("[ta]", cuts).size(), length) << cuts.cut << ' ' << cuts.minimumKept;
    // 0x80 is silence in unsigned 8-bit sound, so a cut unit has to end on it.
    EXPECT_EQ(sound("[ta]").back(), '\x80') << "the cut would click";
}

TEST_F(Synthesizer, PutsGapsBetweenWordsAndPausesAtPunctuation) {
    const std::string a(1000, 'a');
    // The gap falls between words, not between syllables, and in whole hundreds: 250 gives 200
    // samples, and 99 below gives none.
    EXPECT_EQ(sound("[a /a ][a]", {.wordGap = 250}), a + a + std::string(200, '\x80') + a);
    EXPECT_EQ(sound("[a][a]", {.wordGap = 99}), a + a);
    EXPECT_EQ(sound("[ /_,]"), std::string(4000, '\x80'));
}

TEST_F(Synthesizer, SpellsFromRecordingsAndSkipsThoseMissingOrOversized) {
    // Only "b" is heard: "c" is too long and "d" has no file.
    EXPECT_EQ(sound("[ /_c][ /_b][ /_d]", {.wordGap = 0}), std::string(500, 'b'));
}

TEST_F(Synthesizer, RebuildsWhatTheDatabaseLacks) {
    // A missing unit is put together from its parts. "pA" takes 900 samples of $P and all of $A; a
    // consonant without a unit of its own, as in "vA", gives 300 samples instead, and "nh" gives
    // none.
    for (auto [phonemes, length] : CasesOf<std::string_view, std::size_t>{{"[z]", 300},
                                                                          {"[pA]", 900 + 1000},
                                                                          {"[pE^]", 900 + 1000},
                                                                          {"[e~]", 900 + 540},
                                                                          {"[nh]", 0},
                                                                          {"[vA]", 300 + 1000},
                                                                          {"[xA]", 300 + 1000}})
        EXPECT_EQ(sound(phonemes).size(), length) << phonemes;
}

TEST_F(Synthesizer, HandsOverFullImagesUntilTheSinkHasHadEnough) {
    std::string phonemes;
    for (int i = 0; i < 130; ++i)
        phonemes += "a ";
    using ::testing::SizeIs;
    // 130 units make 130000 samples, so two full images go out and the last holds the remaining
    // 4000.
    EXPECT_THAT(images(phonemes), ElementsAre(SizeIs(63000), SizeIs(63000), SizeIs(4000)));
    // A sink that returns false is not called again.
    EXPECT_THAT(images(phonemes, {}, false), SizeIs(1));
}

} // namespace
} // namespace quelmar::runtime::builtin
