/*
 * Speaks through a SAPI 4 voice and works out from its notifications whether it is still speaking.
 * These are taken in only when `isServerSpeaking` is called, which updates the count of pending
 * texts and the audio flag; silencing clears both.
 */
#include "runtime/speech/sapi4_server.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

using Notification = platform::Sapi4Voice::Notification;

// Indexed by the digit's value, so the order matters: '7' - '0' picks "sete".
constexpr std::string_view digitWords[] = {
    "zero", "um", "dois", "três"_l1, "quatro", "cinco", "seis", "sete", "oito", "nove",
};

class Sapi4Server final : public SpeechServer {
public:
    explicit Sapi4Server(std::unique_ptr<platform::Sapi4Voice> voice) : voice_(std::move(voice)) {}

    void speakOnServer(std::string_view text) override {
        text = text::trim(text);
        // Some voices keep a lone digit back, waiting for the rest of the number; a point after it would be read as
        // an ordinal ("1." is "primeiro"), so the digit goes as its word.
        if (text.size() == 1 && text::isDigit(text.front()))
            text = digitWords[text.front() - '0'];
        if (!text.empty())
            voice_->textData(text);
    }

    bool isServerSpeaking() override {
        while (const auto notification = voice_->nextNotification())
            take(*notification);
        // Either sign is enough, as texts and audio are reported separately. A dead voice counts
        // as silent whatever the two say, or a wait for their end might never finish.
        return !hasDied() && (pendingTextCount_ > 0 || audioActive_);
    }

    void silenceServer() override {
        // This call also takes in the notifications that are already queued, so that they can't
        // alter the state after it is cleared below.
        if (isServerSpeaking())
            voice_->audioReset();
        pendingTextCount_ = 0;
        audioActive_ = false;
    }

    bool hasDied() const override { return voice_->hasDied(); }

private:
    void take(Notification notification) {
        switch (notification) {
        case Notification::TextDataStarted: ++pendingTextCount_; break;
        // A text's end may arrive after `silenceServer` has set the count to 0. At -1, the next
        // text would only bring it back to 0 and seem not to be spoken.
        case Notification::TextDataDone: pendingTextCount_ = std::max(pendingTextCount_ - 1, 0); break;
        case Notification::AudioStart: audioActive_ = true; break;
        case Notification::AudioStop: audioActive_ = false; break;
        }
    }

    std::unique_ptr<platform::Sapi4Voice> voice_;
    int pendingTextCount_ = 0;
    bool audioActive_ = false;
};

} // namespace

std::unique_ptr<SpeechServer> startSapi4(std::unique_ptr<platform::Sapi4Voice> voice, const ServerChoice& choice) {
    // Modes count from 0: voices 0 and 1 both give mode 0, and voice 3 gives mode 2.
    if (!voice || !voice->selectMode(std::max(choice.voice, 1) - 1))
        return nullptr;
    if (choice.speed != 0)
        voice->setSpeed(choice.speed);
    if (choice.pitch != 0)
        voice->setPitch(choice.pitch);
    return std::make_unique<Sapi4Server>(std::move(voice));
}

} // namespace quelmar::runtime
