#include "platform/file.h"

#include "platform/linux/file_calls.h"
#include "platform/linux/file_errors.h"

#include <cstdio>
#include <fcntl.h>
#include <tuple>
#include <unistd.h>

namespace quelmar::platform {
namespace {

constexpr std::size_t bufferSize = 64 * 1024;

} // namespace

Result<std::string_view> InputFile::read(std::span<char> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const auto count = TEMP_FAILURE_RETRY(
            pread(handle_.number(), buffer.data() + filled, buffer.size() - filled, static_cast<off_t>(offset_)));
        if (count < 0)
            return Error::ReadFailed;
        filled += static_cast<std::size_t>(count);
        offset_ += static_cast<std::size_t>(count);
        if (count == 0 || offset_ == size_)
            break;
    }
    return std::string_view(buffer.data(), filled);
}

OutputFile::OutputFile(Handle handle, std::string_view path, std::string nativePath)
    : handle_(std::move(handle)), path_(path), nativePath_(std::move(nativePath)) {}

OutputFile::~OutputFile() {
    if (handle_)
        undo();
}

void OutputFile::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > bufferSize) {
        writeThrough(buffer_);
        buffer_.clear();
    }
    if (bytes.size() >= bufferSize)
        writeThrough(bytes);
    else
        buffer_ += bytes;
}

void OutputFile::writeLine(std::string_view line) {
    write(line);
    write("\r\n");
}

void OutputFile::makeExecutable() {
    fchmod(handle_.number(), S_IRWXU); // Where it is refused, starting the program tells.
}

Result<> OutputFile::commit(Sync sync) {
    writeThrough(buffer_);
    if (modified_)
        setModifiedTime(handle_, *modified_); // Some file systems refuse it, and the bytes are what matters.
    if (status_ && sync == Sync::Now)
        check(fsync(handle_.number()) == 0);
    if (status_ && sync == Sync::Soon) // so that the disk is busy with it while the next one comes
        sync_file_range(handle_.number(), 0, 0, SYNC_FILE_RANGE_WRITE);
    check(handle_.close());

    const bool replaces = !nativePathToReplace_.empty();
    if (status_ && replaces)
        check(std::rename(nativePath_.c_str(), nativePathToReplace_.c_str()) == 0);
    if (status_ && sync == Sync::Now)
        check(syncFolderOf(nativePath_));
    if (!status_)
        undo();
    return status_;
}

void OutputFile::writeThrough(std::string_view bytes) {
    while (status_ && !bytes.empty()) {
        const auto count = TEMP_FAILURE_RETRY(::write(handle_.number(), bytes.data(), bytes.size()));
        check(count > 0);
        if (count > 0)
            bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void OutputFile::check(bool succeeded) {
    if (status_ && !succeeded)
        status_ = lastFileError(Error::WriteFailed);
}

void OutputFile::undo() {
    if (sizeBeforeAppending_)
        std::ignore = truncate(nativePath_.c_str(), static_cast<off_t>(*sizeBeforeAppending_));
    else
        unlink(nativePath_.c_str());
}

} // namespace quelmar::platform
