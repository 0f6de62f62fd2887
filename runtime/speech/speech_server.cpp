#include "runtime/speech/speech_server.h"

#include "runtime/speech/mbrola_server.h"
#include "runtime/speech/sapi4_server.h"
#include "runtime/speech/sapi5_server.h"
#include "text/strings.h"

namespace quelmar::runtime {

ServerChoice loadServerChoice(const SettingsFile& file) {
    const auto number = [&](std::string_view key) { return text::leadingInteger(file.readOrbeloIni("SERVFALA", key)); };
    ServerChoice choice{number("TIPOSAPI"), number("VOZ"), number("VELOCIDADE"), number("TOM")};
    // Such a speed is in words a minute, which only SAPI 4 understands.
    if (choice.engineType != 4 && choice.speed > 10)
        choice.speed = 0;
    return choice;
}

std::unique_ptr<SpeechServer> startSpeechServer(const SpeechDevices& devices, const ServerChoice& choice,
                                                const tts::Complain& complain) {
    switch (choice.engineType) {
    case 3: return startDastro(devices, choice, complain);
    case 5: return startSapi5(devices.desktop.createSapi5Voice(), choice);
    default: return startSapi4(devices.desktop.createSapi4Voice(), choice);
    }
}

} // namespace quelmar::runtime
