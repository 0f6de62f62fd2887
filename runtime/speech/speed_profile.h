#pragma once

#include "runtime/settings_file.h"
#include "runtime/speech/builtin/diphone_synthesizer.h"
#include "runtime/speech/wave_player.h"

#include <string>

namespace quelmar::runtime {

/// How the built-in voice speaks at one of the five speed levels: the section [SINTETIZADOR].
struct SpeedProfile {
    std::string voiceDbName;
    builtin::DiphoneCuts cuts;
    WaveTuning tuning;
    int periodPauseMs = 0;
    int commaPauseMs = 0;
    int colonPauseMs = 0;
};

/// A level below 1 is that of the settings, [TRADUTOR] VELOCIDADE. One that is then not from 1 to 5 is the middle one.
int chooseSpeedLevel(const SettingsFile& file, int level);

constexpr int middleSpeedLevel = 3;

/// Of the level that `chooseSpeedLevel` gives.
SpeedProfile loadSpeedProfile(const SettingsFile& file, int level);

} // namespace quelmar::runtime
