#pragma once

#include "platform/file_system.h"
#include "runtime/speech/builtin/diphone_synthesizer.h"
#include "runtime/speech/builtin/transcriber.h"

#include <string>

namespace quelmar::runtime::builtin {

/// The voice that needs no speech server: letter-to-sound rules, and recorded units joined one after another.
struct BuiltinVoice {
    Transcriber transcriber;
    DiphoneSynthesizer synthesizer;
};

struct VoicePlaces {
    std::string letterDir;   ///< the recordings of characters
    std::string diphoneDir;  ///< the databases, regras.rgr and portug.exc
    std::string voiceDbName; ///< the base name of the database's two files
};

/// The numbers are shown to the user.
enum class VoiceFailure {
    NoDatabase = 1, ///< one of its files, or one of the two directories
    NoRules = 2,    ///< the rule file or the exception file
};

Result<BuiltinVoice, VoiceFailure> openDiphoneSynth(const platform::FileSystem& files, const VoicePlaces& places);

} // namespace quelmar::runtime::builtin
