#include "tests/support/unchangeable_folder.h"

#include "platform/handle.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

namespace quelmar::test {

using std::filesystem::perms;

UnchangeableFolder::UnchangeableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec);
    setImmutable(true); // for root, whom the permissions don't stop
}

UnchangeableFolder::~UnchangeableFolder() {
    setImmutable(false);
    std::filesystem::permissions(folder_, perms::owner_all);
}

/// Needs the right that root has; another user has the permissions.
void UnchangeableFolder::setImmutable(bool immutable) const {
    const platform::Handle folder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    if (!folder || ioctl(folder.number(), FS_IOC_GETFLAGS, &flags) != 0)
        return;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ioctl(folder.number(), FS_IOC_SETFLAGS, &flags);
}

} // namespace quelmar::test
