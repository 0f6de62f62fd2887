#pragma once

#include "mail/settings/settings.h"
#include "mail/store/letter_files.h"
#include "runtime/runtime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// The mail client: what lasts for a whole run. Dialogues take it, and hand on only what is needed.
struct Client {
    Client(runtime::Runtime& talkingConsole, platform::SecretStore& secrets, std::string_view listGreeting);
    Client(const Client&) = delete;
    /// Programs that still run are no longer watched: what waited for them would need the client.
    ~Client() { runtime.programs.forgetWatched(); }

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

    /// A letter renamed while a list may hold its old name: it was marked read when the reader that the user had left
    /// running ended. A browse of its folder takes the new name before its next command.
    struct LetterRenamed {
        std::string folder;
        std::string oldName;
        std::string newName;
    };
    std::vector<LetterRenamed> lettersRenamedLate;

    /// A letter file that the user left open in the editor from a browse. Nothing renames or removes a letter until
    /// that editor has ended.
    struct LetterInEditor {
        platform::ProcessId editor;
        std::string folder;
        std::string fileName;
    };
    std::optional<LetterInEditor> letterInEditor;
};

} // namespace quelmar::mail
