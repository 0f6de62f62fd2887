#pragma once

#include "platform/handle.h"

#include <dirent.h>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// Calls `visit` with the open folder and each of its entries. False when the folder can't be read to its end.
bool forEachEntry(const std::string& nativeFolder, const std::function<void(int folder, const dirent&)>& visit);

/// Finds names without regard to case. A folder is read once, and inotify keeps what is known of it current, whoever
/// changes it. Going by the folder's date would mean reading it again after each letter received.
class FolderIndex {
public:
    /// The real spelling of `name` in the folder, if it is there. All in the system's spelling.
    std::optional<std::string> find(const std::string& folder, std::string_view name);

private:
    using SpellingsByKey = std::multimap<std::string, std::string>;

    void applyChanges();
    void forgetAll();

    Handle changes_;
    std::map<int, SpellingsByKey> foldersByWatch_;
};

} // namespace quelmar::platform
