/*
 * Keeps a file's real name apart from its displayed spelling, and asks before an existing file is
 * replaced.
 */
#include "mail/dialogue/overwriting.h"

#include "platform/path.h"

namespace quelmar::mail {

std::string nameFromField(std::string_view typed, std::string_view name) {
    // The comparison is with the displayed form, since that is what the field held.
    return std::string(typed == platform::displayName(name) ? name : typed);
}

std::string spelledAsOnDisk(const platform::FileSystem& files, std::string_view path) {
    if (!files.exists(path))
        return std::string(path);
    // Only the last part takes the spelling on disk; the folder stays as `path` gave it.
    const auto name = platform::fromNativeName(platform::fileNameOf(files.nativePath(path)));
    return platform::joinPath(platform::folderOf(path), name);
}

void showOverwriteQuestion(Runtime& runtime, std::string_view name) {
    showAndSpeakMessage(runtime, Message::QZJAEXI1);
    runtime.console.write(" ");
    runtime.writeLineAndSpeak(platform::displayName(name));
    showAndSpeakMessage(runtime, Message::QZJAEXI2);
}

Answer askToOverwrite(Runtime& runtime, std::string_view name) {
    return askYesNoBelow(runtime, 20, [&] { showOverwriteQuestion(runtime, name); });
}

} // namespace quelmar::mail
