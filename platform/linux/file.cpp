#include "platform/file.h"

#include "platform/file_system.h"
#include "platform/linux/file_calls.h"
#include "platform/linux/file_errors.h"
#include "platform/path.h"
#include "text/strings.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>
#include <tuple>
#include <unistd.h>

namespace quelmar::platform {
namespace {

constexpr std::size_t bufferSize = 64 * 1024;

std::string makeRandomCharacters() {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 6> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        bytes = {}; // A taken name is tried again, so only the chance of a clash grows.
    std::string characters;
    for (const auto byte : bytes)
        characters += alphabet[byte % alphabet.size()];
    return characters;
}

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

OutputFile::OutputFile(Handle handle, std::string_view path, std::string nativePath, Placing placing,
                       std::string destination)
    : handle_(std::move(handle)), path_(path), nativePath_(std::move(nativePath)), placing_(placing),
      destination_(std::move(destination)) {}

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
    const Handle lock(dup(handle_.number())); // keeps a sweep of leftovers away until the file has its name
    check(handle_.close());
    if (status_)
        check(place());
    if (status_ && sync == Sync::Now)
        check(syncFolderOf(nativePath_));
    if (!status_)
        undo();
    return status_;
}

bool OutputFile::place() {
    switch (placing_) {
    case Placing::InPlace: return true;
    case Placing::Replacing: return std::rename(nativePath_.c_str(), destination_.c_str()) == 0;
    case Placing::New:
        return !isNameTaken() && renameWithoutReplacing(nativePath_, destination_) && placedAt(destination_);
    case Placing::UniqueName: return placeUnderUniqueName();
    }
    return false;
}

/// In another spelling the name is taken as surely, and the rename would not see it.
bool OutputFile::isNameTaken() const {
    if (!files_->exists(path_))
        return false;
    errno = EEXIST;
    return true;
}

/// A new file that fails after this is removed from its new place.
bool OutputFile::placedAt(const std::string& nativePath) {
    nativePath_ = nativePath;
    return true;
}

bool OutputFile::placeUnderUniqueName() {
    constexpr int attempts = 100; // so that a random source that fails can't hold the program for ever
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const auto chosen = text::concat(destination_, makeRandomCharacters(), uniqueSuffix_);
        if (renameWithoutReplacing(nativePath_, chosen)) {
            path_ = joinPath(folderOf(path_), fromNativeName(chosen.substr(chosen.rfind('/') + 1)));
            return placedAt(chosen);
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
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
    unlink(nativePath_.c_str());
}

} // namespace quelmar::platform
