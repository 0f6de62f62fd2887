#include "tts/synthesizer/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelmar::tts {
namespace {

constexpr double samplesPerMillisecond = DiphoneDatabase::rate / 1000.0;

/// The distance between grains where there is no pitch: short, so that bursts stay sharp.
constexpr std::size_t noiseStep = DiphoneDatabase::rate / 400;

/// A raised cosine that reaches this far to each side of its centre.
std::vector<float> makeWindow(std::size_t reach) {
    std::vector<float> window(2 * reach + 1);
    for (std::size_t i = 0; i < window.size(); ++i)
        window[i] = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / reach));
    return window;
}

/// The curve through four samples (Catmull-Rom), at `fraction` of the way from the second to the third.
float interpolate(std::span<const std::int16_t, 4> samples, float fraction) {
    const float a = samples[0];
    const float b = samples[1];
    const float c = samples[2];
    const float d = samples[3];
    return b + fraction / 2 * (c - a + fraction * (2 * a - 5 * b + 4 * c - d + fraction * (3 * (b - c) + d - a)));
}

std::int16_t toSample(float value) {
    return static_cast<std::int16_t>(std::clamp(value, -32767.F, 32767.F));
}

} // namespace

Synthesizer::Synthesizer(const DiphoneDatabase& database)
    : database_(database), voicedWindow_(makeWindow(database.period)), noiseWindow_(makeWindow(noiseStep)),
      pitch_(static_cast<double>(DiphoneDatabase::rate) / database.period) {}

void Synthesizer::add(std::size_t phoneme, double milliseconds, std::span<const PitchPoint> points) {
    const double begin = addedUntil_;
    addedUntil_ += milliseconds * samplesPerMillisecond;
    waiting_.push_back({phoneme, begin, addedUntil_});
    for (const auto& point : points)
        pitch_.add(std::lerp(begin, addedUntil_, std::clamp(point.percent / 100, 0.0, 1.0)), point.hertz);
}

void Synthesizer::flush() {
    waiting_.push_back({DiphoneDatabase::silence, addedUntil_, addedUntil_, true});
    pitch_.endUtterance(addedUntil_);
}

std::size_t Synthesizer::read(std::span<std::int16_t> buffer, float volume) {
    const auto wanted = std::ssize(buffer);
    while (finishedUntil_ - readUntil_ < wanted && renderNextPhone()) {
    }
    const auto count = std::min(wanted, finishedUntil_ - readUntil_);
    mix_.resize(std::max<std::size_t>(mix_.size(), count));
    std::transform(mix_.begin(), mix_.begin() + count, buffer.begin(),
                   [volume](float value) { return toSample(value * volume); });
    mix_.erase(mix_.begin(), mix_.begin() + count);
    readUntil_ += count;
    return count;
}

bool Synthesizer::renderNextPhone() {
    if (waiting_.empty())
        return false;
    const Phone phone = waiting_.front();
    if (phone.endsUtterance) {
        finishedUntil_ = std::llround(phone.end);
    } else {
        if (waiting_.size() < 2 || pitch_.settledUntil() < phone.end)
            return false;
        const PhonePlan plan(database_.diphone(previousPhoneme_, phone.phoneme),
                             database_.diphone(phone.phoneme, waiting_[1].phoneme),
                             database_.phonemes[phone.phoneme].isStop, phone.end - phone.begin);
        while (grainTime_ < phone.end)
            grainTime_ += renderGrain(plan.sourceAt(grainTime_ - phone.begin));
        finishedUntil_ = std::max(finishedUntil_, static_cast<std::int64_t>(phone.end) - database_.period);
    }
    previousPhoneme_ = phone.phoneme;
    waiting_.pop_front();
    return true;
}

double Synthesizer::renderGrain(const PhonePlan::Source& source) {
    const double period = DiphoneDatabase::rate / pitch_.advanceTo(grainTime_);
    const auto pulse = database_.pulseNear(source.position);
    if (!pulse) {
        // Stretched noise repeats itself at a fixed distance, which would be heard as a tone.
        const double chance = static_cast<double>(random_()) / std::minstd_rand::max();
        const double position = source.position + (2 * chance - 1) * source.leeway;
        // Falling on whole samples, noise keeps its highest frequencies.
        addGrain(std::round(position - grainTime_) + grainTime_, noiseWindow_, 1);
        return noiseStep;
    }
    // More pulses a second bring more power; this keeps the loudness the same at every pitch.
    const double gain = std::min(1.2, std::sqrt(period / database_.period));
    const auto other = source.otherShare > 0 ? database_.pulseNear(source.otherPosition) : std::nullopt;
    if (other)
        addGrain(*other, voicedWindow_, gain * source.otherShare);
    addGrain(*pulse, voicedWindow_, other ? gain * (1 - source.otherShare) : gain);
    return period;
}

void Synthesizer::addGrain(double position, std::span<const float> window, double gain) {
    const auto reach = std::ssize(window) / 2;
    const auto firstTime = static_cast<std::int64_t>(grainTime_) - reach;
    // Pulses rounded to whole samples would make the voice rough, so the recording is read between its samples.
    const double firstPosition = position + static_cast<double>(firstTime) - grainTime_;
    const auto firstSample = static_cast<std::int64_t>(std::floor(firstPosition)) - 1;
    const auto fraction = static_cast<float>(firstPosition - std::floor(firstPosition));
    if (firstSample < 0 || firstSample + std::ssize(window) + 3 > std::ssize(database_.samples))
        return;

    const auto recording = std::span(database_.samples).subspan(firstSample);
    const auto alreadyRead = std::max<std::int64_t>(0, readUntil_ - firstTime);
    mix_.resize(std::max(std::ssize(mix_), firstTime + std::ssize(window) - readUntil_));
    auto mixed = mix_.begin() + (firstTime + alreadyRead - readUntil_);
    for (auto i = alreadyRead; i < std::ssize(window); ++i, ++mixed)
        *mixed += static_cast<float>(gain) * window[i] * interpolate(recording.subspan(i).first<4>(), fraction);
}

} // namespace quelmar::tts
