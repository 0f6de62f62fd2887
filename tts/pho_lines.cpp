/*
 * Turns the untimed phoneme list into finished text lines in one forward pass. buildPhoLines takes
 * each list line as a word's end, its opening or a phoneme, and the builder carries the state
 * between them: the last phoneme, the word's pattern and length, the stress lengthening and the
 * place in the word. The builder keeps views into the phoneme list's strings, so that list must
 * outlive it.
 */
#include "tts/pho_lines.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

constexpr std::string_view silence = "_";
constexpr int plainPercent = 100;
constexpr int stressedPercent = 145;

/// A whole number of milliseconds or hertz, whatever a data file or a setting may hold.
std::string scaled(double value, int percent, double factor) {
    // The percentage is divided out last, in whole numbers, so fractions are dropped: 100 at 145%
    // with a factor of 1 is 14500 / 100 = 145. Clamping first keeps the cast within int and turns
    // negative values into 0.
    constexpr double limit = 1e9;
    return std::to_string(static_cast<int>(std::clamp(value * percent * factor, 0.0, limit)) / 100);
}

class PhoLineBuilder {
public:
    PhoLineBuilder(const Prosody& prosody, const DiphoneList& diphones, SpeechFactors factors)
        : prosody_(prosody), diphones_(diphones), factors_(factors) {}

    void openWord(std::string_view line) {
        pattern_ = line.substr(1, patternLength);
        lines_.push_back(text::concat(";", line.substr(line.find('|', patternLength + 1) + 1)));
        // The ";" counts too, so the limits in phonemeDuration, over 9 and over 13, begin at words
        // of 9 and 13 letters.
        wordLength_ = lines_.back().size();
        place_ = Place::Start;
    }

    void endWord() {
        stressFactor_ = plainPercent;
        lines_.emplace_back();
    }

    void addPhoneme(PhonemeLine phoneme, bool endsWord) {
        // The stress lengthening lasts beyond the stressed phoneme, until a plain-length mark or
        // the word's end.
        if (phoneme.stressed) {
            stressFactor_ = stressedPercent;
            place_ = Place::Stress;
        } else if (phoneme.plainLength) {
            stressFactor_ = plainPercent;
        }
        const auto name = phoneme.isPause() ? silence : phoneme.name;
        const auto duration = phoneme.isPause() ? pauseDuration(phoneme.name) : phonemeDuration(name);
        // This comes before the phoneme's own line is added, so that a bridging sound lands
        // between the two.
        joinTo(name);
        lines_.push_back(text::concat(name, " ", scaled(duration, stressFactor_, factors_.durationFactor),
                                      nextPitchPoint(endsWord)));
    }

    std::vector<std::string> lines() && { return std::move(lines_); }

private:
    // The order matters: phonemeDuration compares places with >=.
    enum class Place { Start, BeforeStress, Stress, AfterStress };

    int listedDuration(std::string_view name) const {
        const auto entry = std::ranges::find(prosody_.durations, name, &TDurationEntry::phoneme);
        return entry == prosody_.durations.end() ? defaultDuration : entry->duration;
    }

    int pauseDuration(std::string_view line) const {
        if (line == silence || line.starts_with("_ "))
            return text::parseInteger(line.substr(silence.size())).value_or(defaultDuration);
        // Other pauses, such as "_,", are looked up by their whole name, though addPhoneme writes
        // them all as "_".
        return listedDuration(line);
    }

    /// A long word hurries towards its stress.
    int phonemeDuration(std::string_view name) const {
        const int percent = place_ >= Place::Stress ? 100 : wordLength_ > 13 ? 80 : wordLength_ > 9 ? 90 : 100;
        return static_cast<int>(std::int64_t{listedDuration(name)} * percent / 100);
    }

    // A call may move place_ on, so it must come once for each phoneme, after phonemeDuration has
    // read the place. A stressed phoneme that ends the word gets the stress point alone, and one
    // that opens it skips the start point.
    std::string nextPitchPoint(bool endsWord) {
        if (place_ == Place::Start) {
            place_ = Place::BeforeStress;
            return pitchPoint("50", pattern_[0]);
        }
        if (place_ == Place::Stress) {
            place_ = Place::AfterStress;
            return pitchPoint("80", pattern_[1]);
        }
        return place_ == Place::AfterStress && endsWord ? pitchPoint("50", pattern_[2]) : "";
    }

    std::string pitchPoint(std::string_view position, char digit) const {
        const int percent = text::isDigit(digit) ? prosody_.tabHertz[digit - '0'] : 0;
        if (percent == 0)
            return {};
        return text::concat(" ", position, " ", scaled(prosody_.hertz, percent, factors_.pitchFactor));
    }

    void joinTo(std::string_view phoneme) {
        if (!hasDiphone(diphones_, previous_, phoneme)) {
            // After r2 a pause is preferred where the voice has one; otherwise y is tried first,
            // and the pause is the last resort. The bridge's 50 ms are not scaled.
            const bool pauseFits = previous_ == "r2" && hasDiphone(diphones_, previous_, silence);
            lines_.emplace_back(!pauseFits && hasDiphone(diphones_, previous_, "y") ? "y 50" : "_ 50");
        }
        previous_ = phoneme;
    }

    const Prosody& prosody_;
    const DiphoneList& diphones_;
    SpeechFactors factors_;
    std::vector<std::string> lines_;
    std::string_view previous_ = silence;
    std::string_view pattern_ = levelPattern;
    std::size_t wordLength_ = 0;
    int stressFactor_ = plainPercent;
    Place place_ = Place::Start;
};

} // namespace

std::vector<std::string> buildPhoLines(const PhonemeList& phonemes, const Prosody& prosody, const DiphoneList& diphones,
                                       SpeechFactors factors) {
    PhoLineBuilder builder(prosody, diphones, factors);
    for (std::size_t i = 0; i < phonemes.size(); ++i) {
        if (phonemes[i].empty())
            builder.endWord();
        else if (isOpeningLine(phonemes[i]))
            builder.openWord(phonemes[i]);
        else
            builder.addPhoneme(parsePhonemeLine(phonemes[i]), i + 1 == phonemes.size() || phonemes[i + 1].empty());
    }
    return std::move(builder).lines();
}

} // namespace quelmar::tts
