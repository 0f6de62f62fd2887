#pragma once

#include <string>
#include <string_view>

// Paths are Latin-1 text, with "\" or "/" between names. These functions look at the text only, never at the disk.

namespace quelmar::platform {

constexpr bool isPathSeparator(char c) {
    return c == '\\' || c == '/';
}

/// It begins with a separator, with the drive "c:", or at the home folder.
bool isAbsolutePath(std::string_view path);

/// It is "~", or begins with "~" and a separator: the user's home folder, as a Linux shell reads it.
bool startsAtHome(std::string_view path);

/// It names a folder too: it holds a separator or begins with the drive.
bool hasFolder(std::string_view path);

/// Up to and including the last separator; empty for a bare name.
std::string_view folderOf(std::string_view path);

/// What follows `folderOf`.
std::string_view fileNameOf(std::string_view path);

/// The file name from its last ".", or empty.
std::string_view extensionOf(std::string_view path);

/// Adds the kind of separator that the folder already uses, unless it ends in one or is empty.
std::string withTrailingSeparator(std::string_view folder);

std::string joinPath(std::string_view folder, std::string_view name);

/// `path` as seen from `folder`: itself when it is absolute, else the two joined.
std::string pathFrom(std::string_view folder, std::string_view path);

/// The system's spelling of a name or path, in UTF-8.
std::string toNativeName(std::string_view name);

/// Our spelling of one name of the system's. What Latin-1 lacks is written "#U{4E2D}", and a byte that isn't UTF-8
/// "#X{E9}", so that `toNativeName` gives every name back.
std::string fromNativeName(std::string_view nativeName);

/// How a name of ours is shown and spoken: what Latin-1 lacks has its nearest spelling (straight quotes, "-", "EUR",
/// else "?"), and a control character is "?". Two names may look alike this way, so it never stands for the file.
std::string displayName(std::string_view name);

} // namespace quelmar::platform
