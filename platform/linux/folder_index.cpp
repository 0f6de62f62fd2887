/*
 * Finds a name regardless of case in listings held in memory, one for each inotify watch number. A
 * lookup first applies the queued change events, then asks for the folder's watch, and reads the
 * folder itself when that number isn't known yet. The watch comes before the reading, so a file
 * created in between still arrives as an event for the next lookup.
 */
#include "platform/linux/folder_index.h"

#include "platform/path.h"
#include "text/latin1.h"

#include <cerrno>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>

namespace quelmar::platform {
namespace {

constexpr std::size_t mostFoldersRemembered = 64;
constexpr std::uint32_t nameAppeared = IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t nameLeft = IN_DELETE | IN_MOVED_FROM;

std::string keyOf(std::string_view nativeName) {
    return text::upperCaseAnsi(fromNativeName(nativeName));
}

void record(std::multimap<std::string, std::string>& spellings, const inotify_event& change) {
    const std::string name = change.name;
    auto key = keyOf(name);
    // Drops this exact spelling and leaves others under the key, so "Readme" and "README" can
    // coexist. It also keeps a name from being stored twice when both the folder's reading and a
    // later event report it.
    for (auto [entry, end] = spellings.equal_range(key); entry != end;)
        entry = entry->second == name ? spellings.erase(entry) : std::next(entry);
    if (change.mask & nameAppeared)
        spellings.emplace(std::move(key), name);
}

} // namespace

bool forEachEntry(const std::string& nativeFolder, const std::function<void(int folder, const dirent&)>& visit) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(nativeFolder.c_str()), closedir);
    while (folder) {
        // A null from readdir means either the end or an error, and errno alone tells them apart.
        // What ran since the last entry may have set it.
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry)
            return errno == 0;
        visit(dirfd(folder.get()), *entry);
    }
    return false;
}

std::optional<std::string> FolderIndex::find(const std::string& folder, std::string_view name) {
    if (!changes_)
        changes_ = Handle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    applyChanges();
    // The check comes before the new folder is added: with 64 known, a 65th still gets in, and the
    // next lookup clears them.
    if (foldersByWatch_.size() > mostFoldersRemembered)
        forgetAll();

    // A folder that is watched already gives the same number again. One that can't be watched is read every time.
    const int watch = inotify_add_watch(changes_.number(), folder.c_str(), nameAppeared | nameLeft | IN_ONLYDIR);
    // Failures share the key -1, so the listing left there by the last unwatchable folder must go
    // before this one's is read.
    if (watch < 0)
        foldersByWatch_.erase(watch);
    const auto [known, isNew] = foldersByWatch_.try_emplace(watch);
    auto& spellings = known->second;
    if (isNew)
        forEachEntry(folder, [&](int, const dirent& entry) { spellings.emplace(keyOf(entry.d_name), entry.d_name); });

    const auto found = spellings.find(keyOf(name));
    return found == spellings.end() ? std::nullopt : std::optional(found->second);
}

void FolderIndex::applyChanges() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t filled; (filled = read(changes_.number(), buffer, sizeof buffer)) > 0;) {
        for (const char* next = buffer; next < buffer + filled;) {
            const auto& change = *reinterpret_cast<const inotify_event*>(next);
            // The length counts the zeros that pad the name, so this step lands on the next event.
            next += sizeof change + change.len;
            // After an overflow events are lost, and the listings can't be trusted. Events for a
            // watch already forgotten are skipped, since indexing the map would create an empty
            // listing that find takes for a complete one.
            if (change.mask & IN_Q_OVERFLOW)
                forgetAll();
            else if (change.mask & IN_IGNORED)
                foldersByWatch_.erase(change.wd);
            else if (change.len > 0 && foldersByWatch_.contains(change.wd))
                record(foldersByWatch_[change.wd], change);
        }
    }
}

void FolderIndex::forgetAll() {
    for (const auto& [watch, spellings] : foldersByWatch_)
        inotify_rm_watch(changes_.number(), watch);
    foldersByWatch_.clear();
}

} // namespace quelmar::platform
