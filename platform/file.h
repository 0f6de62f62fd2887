#pragma once

#include "platform/calendar.h"
#include "platform/handle.h"
#include "platform/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelmar::platform {

class FileSystem;

/// A file open for reading. `FileSystem` makes them.
class InputFile {
public:
    /// The size when it was opened.
    std::uint64_t size() const { return size_; }

    /// The next bytes, as a view into `buffer`. It is short only at the end of the file, and empty after it.
    Result<std::string_view> read(std::span<char> buffer);

    /// Makes the next read start at this offset.
    void seek(std::uint64_t offset) { offset_ = offset; }

private:
    friend class FileSystem;
    InputFile(Handle handle, std::uint64_t size) : handle_(std::move(handle)), size_(size) {}

    Handle handle_;
    std::uint64_t size_;
    std::uint64_t offset_ = 0;
};

enum class Sync {
    Now,   ///< The file and its folder entry are on the disk when `commit` returns.
    Soon,  ///< For a run of files that one `FileSystem::syncFiles` follows: the writing to the disk begins at once.
    Later, ///< For scratch files.
};

/// A file being written. `FileSystem` makes them.
///
/// Nothing counts until `commit` has succeeded. Without that, a new file is removed, and a file that was to be replaced
/// or added to stays as it was. Every file is written beside its place under a hidden name, so that a kill, a crash or
/// a power cut leaves nothing under the file's own name but the whole file or what was there before; `FileSystem`
/// sweeps the hidden ones that such an end left behind.
class OutputFile {
public:
    OutputFile(OutputFile&&) noexcept = default;
    OutputFile& operator=(OutputFile&&) = delete;
    ~OutputFile();

    const std::string& path() const { return path_; }

    /// Buffered. The first failure is remembered, and `status` and `commit` report it.
    void write(std::string_view bytes);

    /// The text and CR LF.
    void writeLine(std::string_view line = {});

    /// Whether all has gone well so far, for a long job that should stop early.
    Result<> status() const { return status_; }

    /// The date that the file will carry, in place of the present.
    void setModified(Timestamp modified) { modified_ = modified; }

    /// Lets the user run the file as a program.
    void makeExecutable();

    /// Ends the writing, and gives a new file its name: `path` then names it. Call it once. A new file fails with
    /// `AlreadyExists` when something has taken its name while it was written.
    Result<> commit(Sync sync = Sync::Now);

private:
    friend class FileSystem;

    /// What `commit` does with the file once it is whole. It is written under a hidden name unless it is `InPlace`.
    enum class Placing {
        InPlace,    ///< It is where it belongs: a hidden file that its caller names.
        Replacing,  ///< It takes the place of `destination_`, or of nothing.
        New,        ///< It takes the name `destination_`, unless something has taken it meanwhile in any spelling.
        UniqueName, ///< It takes a free name: `destination_`, some random characters and `uniqueSuffix_`.
    };

    OutputFile(Handle handle, std::string_view path, std::string nativePath, Placing placing = Placing::InPlace,
               std::string destination = {});

    void writeThrough(std::string_view bytes);
    void check(bool succeeded);
    bool place();
    bool placeUnderUniqueName();
    bool placedAt(const std::string& nativePath);
    bool isNameTaken() const;
    void undo();

    Handle handle_;
    std::string path_;
    std::string nativePath_;
    Placing placing_;
    std::string destination_;
    std::string uniqueSuffix_;
    const FileSystem* files_ = nullptr; ///< that made a new file, to see whether its name was taken
    std::optional<Timestamp> modified_;
    std::string buffer_;
    Result<> status_;
};

} // namespace quelmar::platform
