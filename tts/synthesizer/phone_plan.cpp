#include "tts/synthesizer/phone_plan.h"

#include <algorithm>
#include <cmath>

namespace quelmar::tts {
namespace {

/// The most of a stop that its release may take: without a closure it is heard as a fricative.
constexpr double largestReleaseShare = 0.65;

/// The part of each half, next to the join, over which the two are blended.
constexpr double blendedShare = 0.6;

double findJoinTime(double firstRecorded, double secondRecorded, bool isStop, double length) {
    // A stop is made longer by its closure alone.
    if (isStop)
        return length - std::min(secondRecorded, largestReleaseShare * length);
    return length * (firstRecorded + 1) / (firstRecorded + secondRecorded + 2);
}

/// The passage into the neighbouring phoneme tells the ear what both are, so it keeps its recorded speed, and the
/// steady middle takes up the difference. Distances count from the neighbour.
double recordedDistance(double distance, double length, double recordedLength) {
    const double passage = std::min(length, recordedLength) / 2;
    if (distance <= passage)
        return distance;
    return std::lerp(passage, recordedLength, (distance - passage) / (length - passage));
}

} // namespace

PhonePlan::PhonePlan(const Diphone& entering, const Diphone& leaving, bool isStop, double length)
    : entering_(entering), leaving_(leaving), isStop_(isStop), length_(length),
      joinTime_(findJoinTime(entering.end - entering.boundary, leaving.boundary - leaving.begin, isStop, length)) {}

PhonePlan::Source PhonePlan::sourceAt(double time) const {
    const bool isFirstHalf = time < joinTime_;
    const double halfLength = isFirstHalf ? joinTime_ : length_ - joinTime_;
    const double recordedLength = isFirstHalf ? entering_.end - entering_.boundary : leaving_.boundary - leaving_.begin;
    const double distance = isFirstHalf ? time : length_ - time;
    const double recorded = recordedDistance(distance, halfLength, recordedLength);

    Source source{.position = isFirstHalf ? entering_.boundary + recorded : leaving_.boundary - recorded};
    if (isStop_)
        return source;
    source.leeway = std::clamp(distance - recorded, 0.0, recorded / 2);
    source.otherPosition = isFirstHalf ? leaving_.begin : entering_.end;
    source.otherShare = std::max(0.0, 1 - (1 - distance / halfLength) / blendedShare) / 2;
    return source;
}

} // namespace quelmar::tts
