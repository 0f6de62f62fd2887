/*
 * Sets up the state shared by a run, and derives a letter's folder and naming from the current
 * settings.
 */
#include "mail/client.h"

namespace quelmar::mail {

// Members are initialised in the order of their declaration: `runtime` must stay first, and
// `files` before `storage`.
Client::Client(runtime::Runtime& talkingConsole, platform::SecretStore& secrets, std::string_view listGreeting)
    : runtime(talkingConsole), console(runtime.console), speech(runtime.speech),
      files(runtime.files), storage{files, runtime.settingsFile, secrets}, greeting(listGreeting) {}

const std::string& Client::folderOf(LetterKind kind) const {
    return isReceivedKind(kind) ? settings.receiveDirectory : settings.sendDirectory;
}

LetterNaming Client::naming(int& counter) const {
    return {settings.oldStyleFileNames, settings.fileNamePrefix(), console.calendarTime(), counter};
}

} // namespace quelmar::mail
