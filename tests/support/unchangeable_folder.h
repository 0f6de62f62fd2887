#pragma once

#include <filesystem>

namespace quelmar::test {

/// While it lives, nothing in the folder can be added, renamed or erased, even by root; its files can still be read.
/// As a read-only disk or a folder of another user behaves.
class UnchangeableFolder {
public:
    explicit UnchangeableFolder(std::filesystem::path folder);
    UnchangeableFolder(const UnchangeableFolder&) = delete;
    ~UnchangeableFolder();

private:
    void setImmutable(bool immutable) const;

    std::filesystem::path folder_;
};

} // namespace quelmar::test
