/*
 * Turns a typed name, a favourite or a starred name into a folder that can be entered. The typed
 * text is stored as the next proposal before anything is checked. A menu key then replaces it with
 * a favourite, and both take the same path through `findFolder` and the access check.
 */
#include "mail/dialogue/destination_folder.h"

#include "mail/dialogue/menus.h"
#include "mail/dialogue/questions.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "text/strings.h"

#include <tuple>

namespace quelmar::mail {
namespace {

constexpr std::string_view lastFolderSection = "ORBELO";
constexpr std::string_view lastFolderKey = "NOMEDIRETORIO";

/// Each favourite is a path, a comma and a label. Empty when none is chosen.
std::string chooseFavouriteFolder(Runtime& runtime) {
    constexpr int mostFavourites = 50;
    runtime.console.writeLine();
    runtime::PopupMenu menu(runtime, {49, runtime.console.getCursorRow()}, 30, Colour::Red);
    std::vector<std::string> paths;
    for (int number = 1; number <= mostFavourites; ++number) {
        const auto favourite = runtime.settingsFile.readOrbeloIni("PREFERIDOS", "DIRPREF" + std::to_string(number));
        if (favourite.empty())
            continue;
        const auto comma = favourite.find(',');
        // "C:\Docs,Letters" shows "Letters" and gives "C:\Docs". Without a comma the whole entry
        // is the label and its path is empty, so choosing it counts as no choice.
        const bool hasPath = comma != std::string::npos;
        paths.push_back(hasPath ? favourite.substr(0, comma) : "");
        menu.addMenuItem({}, hasPath ? favourite.substr(comma + 1) : favourite);
    }
    menu.sortMenuItems();
    const auto chosen = menu.runPopupMenu();
    // `paths` stays in the order of adding, so the menu has to answer with that index and not with
    // the sorted row.
    return chosen ? paths[*chosen] : "";
}

std::optional<std::string> findFolder(std::string_view currentFolder, std::string_view name) {
    // "*Desktop" looks up the value "Desktop" under the user's shell folders key.
    if (!name.starts_with('*'))
        return platform::pathFrom(currentFolder, name);
    return platform::readRegistryString(platform::RegistryRoot::CurrentUser,
                                        text::concat(platform::shellFoldersKey, name.substr(1)));
}

} // namespace

std::optional<std::string> askDestinationFolder(Runtime& runtime, std::string_view currentFolder) {
    auto name = runtime.settingsFile.readOrbeloIni(lastFolderSection, lastFolderKey);
    const auto key = askForText(runtime, Message::QZINFDDS, name);
    std::ignore = runtime.settingsFile.write(lastFolderSection, lastFolderKey, name); // It is only the next proposal.
    if (opensMenu(key))
        name = chooseFavouriteFolder(runtime);
    // `key` still holds the key that ended the field, so leaving the menu arrives here as an empty
    // name, not as Esc.
    if (key == Key::Esc || name.empty()) {
        showAndSpeakMessage(runtime, key == Key::Esc ? Message::QZCANCG : Message::QZDESIST, 1);
        return std::nullopt;
    }

    const auto folder = findFolder(currentFolder, name);
    if (!folder || !runtime.files.isDirectoryAccessible(*folder)) {
        showStatusMessage(runtime, Message::QZERRODI);
        return std::nullopt;
    }
    return platform::withTrailingSeparator(*folder);
}

} // namespace quelmar::mail
