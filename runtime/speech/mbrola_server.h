#pragma once

#include "runtime/speech/speech_server.h"
#include "tts/front_end.h"

namespace quelmar::runtime {

/// The section [USTANITTS].
struct UstaniSettings {
    std::string dbName; ///< of an installed MBROLA voice
    tts::FrontEndFiles files;
};

UstaniSettings loadUstaniSettings(const SettingsFile& file);

/// Our own front end and an MBROLA synthesizer, sounding through the WAV player. `speakOnServer` returns when the last
/// of the text is queued, or a key waits. Null when the engine can't start; `complain` hears of faults in its files.
std::unique_ptr<SpeechServer> startDastro(const SpeechDevices& devices, const ServerChoice& choice,
                                          const tts::Complain& complain);

} // namespace quelmar::runtime
