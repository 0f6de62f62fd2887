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

std::vector<std::string> everyLetterFolder(const SettingsStorage& storage, const Settings& inForce) {
    std::vector<std::string> folders{inForce.receiveDirectory, inForce.sendDirectory};
    const auto configurations = storage.configurations().read();
    for (const auto key : letterFolderKeys) {
        folders.push_back(storage.read(key));
        for (const auto& name : configurations.sectionNames())
            folders.push_back(storage.file.expandValue(configurations.value(name, key).value_or("")));
    }
    return folders;
}

void makeOwnFolders(const platform::FileSystem& files, const runtime::SettingsFile& settings) {
    for (const auto key : letterFolderKeys)
        if (const auto folder = settings.readOrbeloIni(clientSection, key); text::startsWithIgnoringCase(folder, "c:"))
            std::ignore = files.makeFolders(folder);
    for (const auto folder : {trashFolder, recyclerFolder})
        std::ignore = files.makeFolders(folder);
}

} // namespace quelmar::mail
