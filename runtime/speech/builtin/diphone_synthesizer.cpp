/*
 * Turns phoneme text into a stream of samples. A token is a pause or is split into units; a unit
 * is looked up in the database, cut to the pace and added to a buffer, and one that is missing is
 * replaced by smaller ones, by recursion. The buffer goes to the sink when the next piece would
 * fill it and once more at the end. When the sink refuses, no more tokens are taken.
 */
#include "runtime/speech/builtin/diphone_synthesizer.h"

#include "platform/path.h"
#include "platform/sound.h"
#include "runtime/speech/builtin/phoneme_text.h"
#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <random>
#include <utility>

namespace quelmar::runtime::builtin {
namespace {

using text::concat;

constexpr int silence = 128;
constexpr std::size_t imageCapacity = 64000 - platform::wavHeaderSize;

/// "$" and one letter: such a unit is neither cut nor made of smaller ones.
constexpr std::size_t singlePhonemeName = 2;

/// Of a part that stands in for a missing unit.
constexpr double rebuiltFactor = 0.9;

enum class Stress { Weak, Strong };

/// 0 for a token that is not a pause.
int pauseLength(std::string_view token) {
    constexpr std::pair<std::string_view, int> pauses[] = {{"_,", 4000}, {"_.", 8000}, {"_;", 6000}, {"_:", 8000}};
    for (const auto& [mark, length] : pauses)
        if (token == mark)
            return length;
    return 0;
}

std::string buildNoise() {
    std::string samples(300, 0);
    std::minstd_rand noise;
    // The values run from 88 to 167, on both sides of the silent 128. The generator has its
    // default seed, so the noise is the same each time.
    std::ranges::generate(samples, [&] { return static_cast<char>(88 + noise() % 80); });
    return samples;
}

/// A unit that was cut in the middle of a wave would click, so its last two milliseconds fade out.
void shorten(std::string& samples, std::size_t length) {
    if (length >= samples.size())
        return;
    samples.resize(length);
    const int fadeLength = static_cast<int>(std::min<std::size_t>(22, length));
    for (int fromEnd = 0; fromEnd < fadeLength; ++fromEnd) {
        char& sample = samples[length - 1 - fromEnd];
        // The last sample becomes silence and the swing grows backwards from there: with a fade of
        // 22, a 228 that lies 11 before the last becomes 128 + 100 * 11 / 22 = 178.
        sample = static_cast<char>(silence + (text::codeOf(sample) - silence) * fromEnd / fadeLength);
    }
}

} // namespace

/// One call of `speakPhonemes`.
class DiphoneSynthesizer::Utterance {
public:
    Utterance(DiphoneSynthesizer& voice, const SampleSink& sink) : voice_(voice), sink_(sink) {}

    void speak(std::string_view phonemes, Punctuation punctuation) {
        while (isWanted_ && !phonemes.empty()) {
            const auto token = takeToken(phonemes);
            // With `Named`, a token such as "_," goes on to `splitToken`, which leaves it whole,
            // and is then played from the character's recording.
            if (const int pause = pauseLength(token.text); pause > 0 && punctuation == Punctuation::Paused)
                appendSilence(pause);
            else
                for (const auto& unit : splitToken(token.text))
                    speakUnit(unit);
            if (token.isFollowedByGap)
                appendSilence(voice_.cuts_.wordGap);
        }
        flush();
    }

private:
    void speakUnit(const PhonemeUnit& unit) {
        if (unit.text.size() > 1 && unit.text.front() == '_')
            return playLetter(unit.text[1]);

        auto stress = Stress::Weak;
        std::string name = "$";
        for (const char c : unit.text) {
            if (text::contains("AEIOU", c))
                stress = Stress::Strong;
            // A mark ends the name and plays it: "pa^" gives "$PACIRC". Letters after it start a
            // new name but keep a stress already found.
            if (c == '^' || c == '~')
                playDiphone(std::exchange(name, "$") + (c == '^' ? "CIRC" : "TIL"), stress, unit.factor);
            else
                name += text::upperCaseAscii(c);
        }
        if (name != "$")
            playDiphone(name, stress, unit.factor);
    }

    void playLetter(char letter) {
        // The file name holds the character's code in decimal, so "," is read from _44.wav.
        const auto name = "_" + std::to_string(text::codeOf(letter));
        const auto image = voice_.files_.readFile(platform::joinPath(voice_.letterDir_, name + ".wav")).valueOr({});
        if (const auto sound = platform::parseRiffImage(image); sound && sound->format.bytesPerFrame() == 1)
            append(sound->samples);
        else if (name.size() <= singlePhonemeName)
            append(buildNoise());
    }

    void playDiphone(std::string_view name, Stress stress, double factor) {
        auto samples = voice_.database_.readUnit(name);
        if (!samples)
            return name.size() <= singlePhonemeName ? append(buildNoise()) : rebuild(name, stress, factor);

        auto length = static_cast<double>(samples->size());
        // The cut gives way to `minimumKept`, and neither leaves the range of the unit: with a cut
        // of 400, 1000 samples become 600, or 800 when `minimumKept` is 800. The inner clamp also
        // keeps the outer one's lower bound from passing `length`, which std::clamp requires.
        if (stress == Stress::Weak && name.size() > singlePhonemeName)
            length = std::clamp<double>(voice_.cuts_.minimumKept, std::clamp(length - voice_.cuts_.cut, 0.0, length),
                                        length);
        shorten(*samples, static_cast<std::size_t>(length * factor));
        append(*samples);
    }

    /// Plays smaller units in the place of one that the database lacks.
    void rebuild(std::string_view name, Stress stress, double factor) {
        // The head is shortened at each level, the tail is not: "$PA" becomes "$P" at 0.9 of the
        // factor and "$A" at the full one.
        const auto playInTwo = [&](std::size_t tailLength) {
            const auto head = name.substr(0, name.size() - tailLength);
            playDiphone(head, stress, factor * rebuiltFactor);
            playDiphone(concat("$", name.substr(head.size())), stress, factor);
        };
        constexpr std::string_view closedVowel = "ECIRC";
        if (text::contains("AEIOUWY", name.back()))
            playInTwo(1);
        else if (name.ends_with("CIRC") && name.size() > 1 + closedVowel.size())
            playInTwo(closedVowel.size());
        else if (name.ends_with("TIL"))
            rebuildNasal(name.substr(0, name.size() - 3), stress, factor * rebuiltFactor);
    }

    /// The syllable with a closed vowel, and a hum after it.
    void rebuildNasal(std::string_view oralName, Stress stress, double factor) {
        // The closed vowel is played as `Strong` so that the cut for unstressed units doesn't
        // shorten it.
        if (text::contains("IU", oralName.back()))
            playDiphone(oralName, stress, factor);
        else
            playDiphone(concat(oralName, "CIRC"), Stress::Strong, factor);
        playDiphone("$NN", Stress::Weak, rebuiltFactor);
    }

    void appendSilence(int length) {
        const std::string block(100, static_cast<char>(silence));
        // Only whole blocks are added, so a length of 250 gives 200 samples.
        for (auto blocks = length / std::ssize(block); blocks > 0 && isWanted_; --blocks)
            append(block);
    }

    void append(std::string_view samples) {
        if (samples.size() > imageCapacity)
            return;
        // Flushing before the piece is added keeps pieces whole and the buffer within
        // `imageCapacity`.
        if (diphoneImage_.size() + samples.size() >= imageCapacity)
            flush();
        diphoneImage_ += samples;
    }

    void flush() {
        if (isWanted_ && !diphoneImage_.empty())
            isWanted_ = sink_(diphoneImage_);
        // Cleared after a refusal too, so what the current token still adds is dropped without
        // another call of the sink.
        diphoneImage_.clear();
    }

    DiphoneSynthesizer& voice_;
    const SampleSink& sink_;
    std::string diphoneImage_;
    bool isWanted_ = true;
};

void DiphoneSynthesizer::speakPhonemes(std::string_view phonemes, const SampleSink& sink, Punctuation punctuation) {
    // The object lasts for this one statement, so it can hold `sink` by reference, and each call
    // starts with an empty buffer.
    Utterance(*this, sink).speak(phonemes, punctuation);
}

} // namespace quelmar::runtime::builtin
