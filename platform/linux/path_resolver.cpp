/*
 * Turns Windows and Linux paths into absolute Linux ones in two stages. First translate chooses
 * the root from the way the path begins, looking at the disk only for a leading backslash. Then
 * matchCase corrects the spelling of the names from the root downwards, with the help of the
 * folder index.
 */
#include "platform/linux/path_resolver.h"

#include "platform/path.h"
#include "text/strings.h"

#include <climits>
#include <sys/stat.h>

namespace quelmar::platform {
namespace {

constexpr std::string_view familyFolder = "/zelvin";
constexpr std::string_view shippedFolders[] = {"/som", "/ustanitts"};

bool isThere(const std::string& nativePath) {
    struct stat status {};
    return lstat(nativePath.c_str(), &status) == 0;
}

/// "/a/b" for "a\b\", "/a//b" and the like; empty for no name at all.
std::string nativeNames(std::string_view path) {
    std::string names;
    for (const char c : path) {
        if (!isPathSeparator(c))
            names += c;
        else if (!names.empty() && names.back() != '/')
            names += '/';
    }
    if (names.ends_with('/'))
        names.pop_back();
    return names.empty() ? "" : '/' + toNativeName(names);
}

bool liesIn(std::string_view path, std::string_view folder) {
    // The prefix must end where a name ends: "/zelvin/som/a.wav" lies in "/zelvin/som", but
    // "/zelvin/sombra" doesn't.
    return text::startsWithIgnoringCase(path, folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

} // namespace

std::string PathResolver::translate(std::string_view path) const {
    // A zero byte would end the path early in system calls, which would then act on another name.
    if (path.empty() || path.size() > PATH_MAX || text::contains(path, '\0'))
        return "";
    if (startsAtHome(path))
        return folders_.home + nativeNames(path.substr(1));
    if (!isAbsolutePath(path))
        return folders_.start + nativeNames(path);
    // The drive's two characters are dropped: "C:\a\b" becomes "/a/b" below the drive's folder.
    if (!isPathSeparator(path.front()))
        return onDriveC(nativeNames(path.substr(2)));

    // "\zelvin\som" is on the drive, as it would be on Windows, but "\home\ana" is where Linux has it.
    const auto fromRoot = nativeNames(path);
    // Just the first name is looked for, so "\home\new" counts as a Linux path as soon as "/home"
    // exists, even if the rest doesn't.
    if (path.front() == '\\' && !isThere(fromRoot.substr(0, fromRoot.find('/', 1))))
        return onDriveC(fromRoot);
    return fromRoot.empty() ? "/" : fromRoot;
}

std::string PathResolver::onDriveC(const std::string& fromRoot) const {
    // "/zelvin/som/a.wav" becomes "/som/a.wav" below the program's folder, while other names under
    // "/zelvin" stay on the drive.
    for (const auto shipped : shippedFolders)
        if (liesIn(fromRoot, text::concat(familyFolder, shipped)))
            return folders_.program + fromRoot.substr(familyFolder.size());
    return folders_.driveC + fromRoot;
}

std::string PathResolver::matchCase(const std::string& nativePath) {
    if (nativePath.empty() || isThere(nativePath))
        return nativePath;
    // The recursion climbs until a parent exists or the path is empty, then adds the names again
    // on the way back.
    const auto lastSlash = nativePath.rfind('/');
    const auto folder = matchCase(nativePath.substr(0, lastSlash)) + '/';
    const auto name = nativePath.substr(lastSlash + 1);
    // With the parent corrected, the name may be there exactly as given, and that goes before a
    // spelling that differs in case. A name found in neither way is kept, so a file yet to be
    // created has a path.
    if (folder + name != nativePath && isThere(folder + name))
        return folder + name;
    return folder + index_.find(folder, name).value_or(name);
}

} // namespace quelmar::platform
