/*
 * Opens the parts in a fixed order, the database and the letter directory before the two rule
 * files, so that when several are missing the first decides which number the user sees.
 */
#include "runtime/speech/builtin/builtin_voice.h"

#include "platform/path.h"

namespace quelmar::runtime::builtin {

Result<BuiltinVoice, VoiceFailure> openDiphoneSynth(const platform::FileSystem& files, const VoicePlaces& places) {
    using platform::joinPath;
    auto database = DiphoneDatabase::openDiphoneDatabase(files, joinPath(places.diphoneDir, places.voiceDbName));
    // Recordings of characters are read one at a time during speech, so only access to their
    // directory is tested here.
    if (!database || !files.isDirectoryAccessible(places.letterDir))
        return VoiceFailure::NoDatabase;

    const auto rules = files.readFile(joinPath(places.diphoneDir, "regras.rgr"));
    const auto exceptions = files.readFile(joinPath(places.diphoneDir, "portug.exc"));
    if (!rules || !exceptions)
        return VoiceFailure::NoRules;
    return BuiltinVoice{{*rules, *exceptions}, {files, places.letterDir, *std::move(database)}};
}

} // namespace quelmar::runtime::builtin
