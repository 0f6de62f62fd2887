#pragma once

#include "mail/settings/settings.h"
#include "mail/store/letter_files.h"
#include "runtime/runtime.h"

#include <string_view>

namespace quelmar::mail {

/// The mail client: what lasts for a whole run. Dialogues take it, and hand on only what is needed.
struct Client {
    Client(runtime::Runtime& talkingConsole, platform::SecretStore& secrets, std::string_view listGreeting);

    /// So that it can be passed to whatever only shows, speaks and asks.
    operator runtime::Runtime&() const { return runtime; }

    /// The receive or the send directory.
    const std::string& folderOf(LetterKind kind) const;
    int countLetters(LetterKind kind) const { return countLettersOfKind(files, folderOf(kind), kind); }

    /// For a letter file made now, with one of the counters below.
    LetterNaming naming(int& counter) const;

    runtime::Runtime& runtime;
    runtime::Console& console;
    runtime::Speech& speech;
    const platform::FileSystem& files;

    SettingsStorage storage;
    Settings settings;

    /// The word that opens each letter for a list of people: "Oi" or "Olá".
    std::string_view greeting;

    bool debugMode = false; ///< protocol lines are shown, and letters stay on the server
    bool spellAddresses = false;
    bool subjectThreadMode = false;
    bool personalCopyMark = false; ///< the sender gets a copy of every letter written from now on

    int receivedNameCounter = 0;
    int preparedNameCounter = 0;
    int copyNameCounter = 0;
};

} // namespace quelmar::mail
