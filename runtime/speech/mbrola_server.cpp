/*
 * Speaks through the program's own front end and MBROLA, handing the samples to the shared WAV
 * player as they are made. The settings name the voice database and the front end's files, from
 * which the engine is built before the server takes it over.
 */
#include "runtime/speech/mbrola_server.h"

#include "platform/path.h"
#include "tts/engine.h"

#include <tuple>

namespace quelmar::runtime {
namespace {

class MbrolaServer final : public SpeechServer {
public:
    MbrolaServer(tts::TtsEngine engine, const SpeechDevices& devices)
        : engine_(std::move(engine)), console_(devices.console), player_(devices.player) {}
    // The player is only referred to and outlives the server, so sound still queued there has to
    // be stopped here.
    ~MbrolaServer() override { player_.stopWave(); }

    void speakOnServer(std::string_view text) override {
        // What could be spoken has been, and there is no other voice in which to tell of the rest.
        std::ignore = engine_.speakTtsText(text, [this](platform::SoundFormat format, std::string_view samples) {
            // The samples are queued before the key is looked at; a waiting key then ends the
            // synthesis by returning false.
            player_.playPcmData(format, samples);
            return !console_.isKeyWaiting();
        });
    }

    bool isServerSpeaking() override { return player_.hasSoundQueued(); }
    void silenceServer() override { player_.stopWave(); }

private:
    tts::TtsEngine engine_;
    Console& console_;
    WavePlayer& player_;
};

} // namespace

UstaniSettings loadUstaniSettings(const SettingsFile& file) {
    // An entry that is present but empty gets the fallback too, just like a missing one.
    const auto read = [&](std::string_view key, std::string_view fallback) {
        auto value = file.readOrbeloIni("USTANITTS", key);
        return value.empty() ? std::string(fallback) : value;
    };
    const auto stem = platform::joinPath(read("DIR", R"(\zelvin\ustanitts\)"), read("BASE", "portug"));
    return {read("MBROLA_DB", "br4"), tts::FrontEndFiles::named(stem)};
}

std::unique_ptr<SpeechServer> startDastro(const SpeechDevices& devices, const ServerChoice& choice,
                                          const tts::Complain& complain) {
    const auto settings = loadUstaniSettings(devices.settingsFile);
    auto engine = tts::TtsEngine::initTtsEngine(devices.files, settings.dbName, settings.files, complain);
    if (!engine)
        return nullptr;
    // Speed 0 gives durations of 0.8, 10 gives about 0.13 and -10 about 1.47. Pitch 0 gives a
    // factor of 1, and 11 doubles it. The decimal constants keep these from being integer
    // divisions.
    engine->setTtsFactors({.durationFactor = 0.8 - choice.speed / 15.0, .pitchFactor = (choice.pitch + 11.0) / 11});
    return std::make_unique<MbrolaServer>(*std::move(engine), devices);
}

} // namespace quelmar::runtime
