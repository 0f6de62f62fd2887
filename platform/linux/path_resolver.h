#pragma once

#include "platform/folders.h"
#include "platform/linux/folder_index.h"

#include <mutex>
#include <string>
#include <string_view>

namespace quelmar::platform {

/// Turns our paths into absolute Linux paths. A path that can name nothing becomes the empty one. Safe on several
/// threads at once, so that workers may open the files that they read.
class PathResolver {
public:
    explicit PathResolver(Folders folders) : folders_(std::move(folders)) {}

    /// With every name spelled as it was given.
    std::string translate(std::string_view path) const;

    /// With every name that exists spelled as the disk has it.
    std::string resolve(std::string_view path) {
        auto translated = translate(path);
        const std::scoped_lock one(matching_);
        return matchCase(translated);
    }

private:
    std::string onDriveC(const std::string& fromRoot) const;
    std::string matchCase(const std::string& nativePath);

    Folders folders_;
    std::mutex matching_; ///< for the index
    FolderIndex index_;
};

} // namespace quelmar::platform
