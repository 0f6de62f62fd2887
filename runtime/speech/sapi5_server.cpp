/*
 * Speaks through a SAPI 5 voice, which itself knows whether it is speaking, so the server keeps no
 * state beyond the voice it owns.
 */
#include "runtime/speech/sapi5_server.h"

#include "text/strings.h"

#include <algorithm>
#include <utility>

namespace quelmar::runtime {
namespace {

class Sapi5Server final : public SpeechServer {
public:
    explicit Sapi5Server(std::unique_ptr<platform::Sapi5Voice> voice) : voice_(std::move(voice)) {}

    // An empty text is passed on as a blank, so the voice is never given an empty string.
    void speakOnServer(std::string_view text) override { voice_->speak(text.empty() ? " " : text); }
    bool isServerSpeaking() override { return voice_->isSpeaking(); }
    void silenceServer() override { voice_->purge(); }

private:
    std::unique_ptr<platform::Sapi5Voice> voice_;
};

// Returns an index from 0: with three names, 2 gives 1, while 0 or 7 leads to the search by name.
// An empty list gives 0 as well, which leaves it to `setVoice` to refuse.
std::size_t chooseVoice(const std::vector<std::string>& names, int number) {
    if (number >= 1 && std::cmp_less_equal(number, names.size()))
        return number - 1;
    const auto preferred = std::ranges::find_if(names, [](const auto& name) { return text::contains(name, "Raquel"); });
    return preferred == names.end() ? 0 : preferred - names.begin();
}

} // namespace

std::unique_ptr<SpeechServer> startSapi5(std::unique_ptr<platform::Sapi5Voice> voice, const ServerChoice& choice) {
    if (!voice || !voice->setVoice(chooseVoice(voice->voiceNames(), choice.voice)))
        return nullptr;
    voice->setRate(choice.speed);
    return std::make_unique<Sapi5Server>(std::move(voice));
}

} // namespace quelmar::runtime
