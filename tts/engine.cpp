/*
 * Turns text into sound: the front end makes phoneme lines, the synthesizer turns them into
 * samples, and these reach the sink in pieces. An Utterance carries one text through this, drawing
 * out the samples after each line and flushing at the end. Failures are remembered while the
 * speech goes on, but a sink that declines a piece stops it.
 */
#include "tts/engine.h"

#include "text/strings.h"

#include <algorithm>
#include <array>

namespace quelmar::tts {
namespace {

constexpr std::size_t samplesPerRead = 16000;
constexpr std::size_t bytesPerPiece = 16000;
constexpr std::size_t shortestLastPiece = 256;

/// One text on its way through the synthesizer to the sink.
class Utterance {
public:
    // The synthesizer is shared by successive texts, so each starts by resetting it.
    Utterance(Mbrola& mbrola, const SoundSink& sink) : mbrola_(mbrola), sink_(sink) { mbrola_.reset(); }

    bool isWanted() const { return isWanted_; }

    void add(std::string_view line) {
        // A later failure replaces an earlier one, and a later success doesn't clear it.
        if (const auto written = mbrola_.write(line); !written)
            status_ = written;
        takeSamples();
    }

    Result<> finish() {
        mbrola_.flush();
        takeSamples();
        if (isWanted_ && !piece_.empty()) {
            // The padding is zero bytes, which are silence in 16-bit samples.
            piece_.resize(std::max(piece_.size(), shortestLastPiece));
            handOver();
        }
        // Cancelling outranks any failure noted before.
        return isWanted_ ? status_ : Error::Cancelled;
    }

private:
    // Reads until the synthesizer has no more for now, fails, or the sink declines.
    void takeSamples() {
        while (isWanted_) {
            const auto samples = mbrola_.read(readBuffer_);
            if (!samples)
                status_ = samples.error();
            if (!samples || samples->empty())
                return;
            // With 12000 bytes waiting, 5000 more would reach the limit, so the 12000 go first. A
            // single large read may still make a piece above the limit.
            if (!piece_.empty() && piece_.size() + samples->size_bytes() >= bytesPerPiece)
                handOver();
            for (const std::int16_t sample : *samples) {
                // Low byte first, whatever the machine's own order: 0x1234 becomes 34 12.
                piece_ += static_cast<char>(sample & 0xFF);
                piece_ += static_cast<char>(sample >> 8);
            }
        }
    }

    void handOver() {
        isWanted_ = sink_({.rate = mbrola_.rate(), .bits = 16}, piece_);
        piece_.clear();
    }

    Mbrola& mbrola_;
    const SoundSink& sink_;
    std::array<std::int16_t, samplesPerRead> readBuffer_{};
    std::string piece_;
    Result<> status_;
    bool isWanted_ = true;
};

} // namespace

Result<TtsEngine> TtsEngine::initTtsEngine(const platform::FileSystem& files, std::string_view dbName,
                                           const FrontEndFiles& paths, const Complain& complain) {
    // The synthesizer is opened first, so its error is the one reported when both parts would
    // fail.
    auto mbrola = Mbrola::openBest(files, dbName);
    if (!mbrola)
        return mbrola.error();
    auto frontEnd = FrontEnd::load(files, paths, complain);
    if (!frontEnd)
        return frontEnd.error();
    return TtsEngine(*std::move(mbrola), *std::move(frontEnd));
}

Result<> TtsEngine::speakTtsText(std::string_view text, const SoundSink& sink) {
    // Blank text succeeds without a call to the sink.
    if (text::isBlank(text))
        return {};
    Utterance utterance(*mbrola_, sink);
    // Once the sink has declined, the remaining lines are passed over, and finish() reports it.
    for (const auto& line : frontEnd_.phoLines(text, factors_))
        if (utterance.isWanted() && !line.empty())
            utterance.add(line);
    return utterance.finish();
}

} // namespace quelmar::tts
