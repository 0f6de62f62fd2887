#pragma once

#include <deque>

namespace quelmar::tts {

/// The melody: straight lines between points, and level before an utterance's first point and after its last.
/// Times are in samples.
class PitchContour {
public:
    /// An utterance without any point is spoken at `plainHertz`.
    explicit PitchContour(double plainHertz) : plainHertz_(plainHertz) {}

    /// A point earlier than the one before it is moved up to that one; a pitch that no voice has, to the nearest one.
    void add(double time, double hertz);

    void endUtterance(double time);

    /// No point that is added later can change the pitch before this time.
    double settledUntil() const { return points_.back().time; }

    /// Forgets what lies before `time`, so ask in rising order.
    double advanceTo(double time);

private:
    struct Point {
        double time;
        double hertz;
    };

    double plainHertz_;
    std::deque<Point> points_{{0, plainHertz_}};
    bool utteranceHasPoints_ = false;
};

} // namespace quelmar::tts
