#include "mail/settings/letter_folders.h"

#include "mail/settings/storage.h"
#include "mail/store/letter_copies.h"
#include "platform/path.h"
#include "text/strings.h"

#include <tuple>

namespace quelmar::mail {

std::string defaultLetterFolder(const platform::FileSystem& files, std::string_view key) {
    const auto shipped = platform::joinPath(files.programDirectory(), runtime::SettingsFile::fileName);
    return platform::IniFile(files, shipped).read().value(clientSection, key).value_or("");
}

void makeOwnFolders(const platform::FileSystem& files, const runtime::SettingsFile& settings) {
    for (const auto key : letterFolderKeys)
        if (const auto folder = settings.readOrbeloIni(clientSection, key); text::startsWithIgnoringCase(folder, "c:"))
            std::ignore = files.makeFolders(folder);
    for (const auto folder : {trashFolder, recyclerFolder})
        std::ignore = files.makeFolders(folder);
}

} // namespace quelmar::mail
