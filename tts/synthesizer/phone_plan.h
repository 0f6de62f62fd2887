#pragma once

#include "tts/synthesizer/diphone_database.h"

namespace quelmar::tts {

/// Fits the two halves of a phoneme, which lie in two diphones, to the length that it is to have.
/// Lengths, times and positions are in samples.
class PhonePlan {
public:
    /// Where the sound for one moment comes from.
    struct Source {
        double position = 0;
        double leeway = 0;        ///< how far from `position` will do as well, because the sound is being stretched
        double otherPosition = 0; ///< where the other half meets this one
        double otherShare = 0;    ///< how much of that to mix in, so that the join is not heard
    };

    PhonePlan(const Diphone& entering, const Diphone& leaving, bool isStop, double length);

    /// `time` counts from the phoneme's start, and is less than its length.
    Source sourceAt(double time) const;

private:
    Diphone entering_;
    Diphone leaving_;
    bool isStop_;
    double length_;
    double joinTime_;
};

} // namespace quelmar::tts
