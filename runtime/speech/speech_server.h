#pragma once

#include "platform/desktop.h"
#include "platform/file_system.h"
#include "runtime/console/console.h"
#include "runtime/settings_file.h"
#include "runtime/speech/wave_player.h"
#include "tts/prosody_file.h"

#include <memory>
#include <string_view>

namespace quelmar::runtime {

/// An engine that takes whole texts and speaks them while the program goes on. Destroying it stops it.
class SpeechServer {
public:
    virtual ~SpeechServer() = default;

    virtual void speakOnServer(std::string_view text) = 0;

    /// Never blocks. When it turns false, `Console::waitMessage` returns.
    virtual bool isServerSpeaking() = 0;

    virtual void silenceServer() = 0;

    /// It will never speak again.
    virtual bool hasDied() const { return false; }
};

/// What speech, and each of its engines, may use.
struct SpeechDevices {
    platform::Desktop& desktop;
    const platform::FileSystem& files;
    const SettingsFile& settingsFile;
    Console& console;
    WavePlayer& player;
};

/// The section [SERVFALA]. Each engine has its own scales.
struct ServerChoice {
    int engineType = 4;
    int voice = 0;
    int speed = 0; ///< from -10 to 10 for types 3 and 5, in words a minute for SAPI 4; 0 is the voice's normal one
    int pitch = 0;
};

/// With the speed of a speed level from 1 to 5, each level a quarter faster than the one before, or near that on the
/// engine's scale. VELOCIDADE, when the user has set it, is the speed of the level of the settings ([TRADUTOR]
/// VELOCIDADE); else the middle level is the voice's normal speed.
ServerChoice loadServerChoice(const SettingsFile& file, int level);

/// Engine type 3 is our front end with MBROLA, 5 a SAPI 5 voice, and any other a SAPI 4 voice. Null when the engine
/// can't start; `complain` is told what is wrong with its files.
std::unique_ptr<SpeechServer> startSpeechServer(const SpeechDevices& devices, const ServerChoice& choice,
                                                const tts::Complain& complain);

} // namespace quelmar::runtime
