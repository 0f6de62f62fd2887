#include "runtime/speech/builtin/diphone_synthesizer.h"
#include "runtime/speech/builtin/transcriber.h"
#include "tests/support/private_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quelmar::runtime::builtin {
namespace {

/// Bytes drawn from `alphabet`, or from all 256 when it is empty. Seeded, so that a failure comes back.
class Bytes {
public:
    std::string draw(std::size_t most, std::string_view alphabet = {}) {
        std::string bytes(random_() % (most + 1), 0);
        for (char& c : bytes)
            c = alphabet.empty() ? static_cast<char>(random_()) : alphabet[random_() % alphabet.size()];
        return bytes;
    }

    std::uint32_t number(std::uint32_t below) { return random_() % below; }

    /// Rule and exception lines that are mostly well formed, with every context symbol and mark in them.
    std::string lines(std::string_view form) {
        constexpr std::string_view letters = "AEIOUBCDGHLMNQRSTXaeioubcdlmnrstx^~'\"`#%&*+[\\]_|()=/ \x01\xE7";
        std::string text;
        for (auto count = number(60); count-- > 0; text += '\n')
            for (const char part : form)
                if (part == '.')
                    text += draw(6, letters);
                else if (number(8) != 0)
                    text += part;
        return text + draw(40);
    }

private:
    std::minstd_rand random_;
};

/// An index whose records name real units and nonsense, and point inside, across and beyond the samples.
std::string drawIndex(Bytes& bytes, std::uint32_t sampleCount) {
    constexpr std::string_view names[] = {"$A", "$PA", "$TA", "$ECIRC", "$NN", "$S", "$AW", "$LHAH", "$TCH"};
    std::vector<TDiphoneIndexEntry> entries;
    for (auto count = bytes.number(30); count-- > 0;)
        entries.push_back({std::string(bytes.number(4) == 0 ? bytes.draw(8) : names[bytes.number(std::size(names))]),
                           static_cast<std::uint16_t>(bytes.number(65536)), bytes.number(2 * sampleCount + 1)});
    if (bytes.number(2) == 0)
        std::ranges::sort(entries, {}, &TDiphoneIndexEntry::name);
    std::string index;
    for (const auto& entry : entries)
        index += encodeIndexEntry(entry);
    return index + bytes.draw(14);
}

TEST(BuiltinVoice, SpeaksAnyTextWithAnyFilesAndEnds) {
    Bytes bytes;
    const test::PrivateHome home;
    for (int round = 0; round < 200; ++round) {
        const auto samples = bytes.draw(20'000);
        home.write("db.DIF", samples);
        home.write("db.IND", drawIndex(bytes, static_cast<std::uint32_t>(samples.size())));
        home.write("_65.wav", bytes.draw(3000));
        auto database = DiphoneDatabase::openDiphoneDatabase(home.files(), "db");
        ASSERT_TRUE(database);
        DiphoneSynthesizer voice(home.files(), ".", *std::move(database));
        const auto cut = [&] { return static_cast<int>(bytes.number(4000)) - 1000; };
        voice.setDiphoneCuts({cut(), cut(), cut()});
        const Transcriber transcriber(bytes.lines(".(.).=.|."), bytes.lines(".=.|."));

        // Now and then the listener has heard enough.
        const auto listen = [&](std::string_view image) {
            EXPECT_LE(image.size(), 63956U);
            return bytes.number(20) != 0;
        };
        const auto text = bytes.draw(400);
        voice.speakPhonemes(transcriber.transcribeForDiphones(text), listen);
        voice.speakPhonemes(bytes.lines("[./_. ]"), listen, bytes.number(2) ? Punctuation::Paused : Punctuation::Named);
    }
}

} // namespace
} // namespace quelmar::runtime::builtin
