/*
 * Keeps a queue of points that never runs empty: they join at the back in rising time, and reading
 * drops the passed ones from the front.
 */
#include "tts/synthesizer/pitch_contour.h"

#include <algorithm>
#include <cmath>

namespace quelmar::tts {
namespace {

constexpr double lowestHertz = 20;
constexpr double highestHertz = 1000;

} // namespace

void PitchContour::add(double time, double hertz) {
    hertz = std::clamp(hertz, lowestHertz, highestHertz);
    // Repeats the first pitch where the last utterance ended, which keeps the line level up to the
    // first point.
    if (!utteranceHasPoints_)
        points_.push_back({settledUntil(), hertz});
    points_.push_back({std::max(time, settledUntil()), hertz});
    utteranceHasPoints_ = true;
}

void PitchContour::endUtterance(double time) {
    add(time, utteranceHasPoints_ ? points_.back().hertz : plainHertz_);
    utteranceHasPoints_ = false;
}

double PitchContour::advanceTo(double time) {
    // Leaves the next point strictly later than `time`, so points at equal times never cause a
    // division by zero below.
    while (points_.size() > 1 && points_[1].time <= time)
        points_.pop_front();
    const Point& from = points_.front();
    if (points_.size() == 1)
        return from.hertz;
    const Point& to = points_[1];
    return std::lerp(from.hertz, to.hertz, (time - from.time) / (to.time - from.time));
}

} // namespace quelmar::tts
