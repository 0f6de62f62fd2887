#pragma once

#include "tts/synthesizer/diphone_database.h"
#include "tts/synthesizer/phone_plan.h"
#include "tts/synthesizer/phoneme_line.h"
#include "tts/synthesizer/pitch_contour.h"

#include <deque>
#include <random>
#include <span>

namespace quelmar::tts {

/// Turns phonemes with durations and pitch points into samples, by pitch-synchronous overlap-add: short windowed
/// pieces of the recordings ("grains") are laid down one wanted pitch period apart.
class Synthesizer {
public:
    /// The database must outlive it.
    explicit Synthesizer(const DiphoneDatabase& database);

    /// `phoneme` is an index of the database.
    void add(std::size_t phoneme, double milliseconds, std::span<const PitchPoint> points);

    /// Ends the utterance, so that all of it can be read.
    void flush();

    /// Fills the buffer as far as it can, and returns how far. A phoneme is held back until the phoneme and the pitch
    /// point after it are known.
    std::size_t read(std::span<std::int16_t> buffer, float volume = 1);

private:
    /// Times count samples since the synthesizer was made.
    struct Phone {
        std::size_t phoneme;
        double begin;
        double end;
        bool endsUtterance = false;
    };

    bool renderNextPhone();

    /// Lays down the grain of `grainTime_`, and returns the distance to the next.
    double renderGrain(const PhonePlan::Source& source);

    void addGrain(double position, std::span<const float> window, double gain);

    const DiphoneDatabase& database_;
    std::vector<float> voicedWindow_;
    std::vector<float> noiseWindow_;
    std::minstd_rand random_;

    PitchContour pitch_;
    std::deque<Phone> waiting_;
    double addedUntil_ = 0;
    std::size_t previousPhoneme_ = DiphoneDatabase::silence;

    double grainTime_ = 0;
    std::deque<float> mix_; ///< from `readUntil_` on
    std::int64_t readUntil_ = 0;
    std::int64_t finishedUntil_ = 0; ///< no further grain reaches back before this
};

} // namespace quelmar::tts
