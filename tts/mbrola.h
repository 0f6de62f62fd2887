#pragma once

#include "platform/file_system.h"
#include "platform/shared_library.h"

#include <cstdint>
#include <memory>
#include <span>

namespace quelmar::tts {

/// An MBROLA library with a database open. A library has one database at a time, so keep only one of these.
class Mbrola {
public:
    /// The installed library with the installed voice `dbName` when both are there and work, else our own.
    static Result<std::unique_ptr<Mbrola>> openBest(const platform::FileSystem& files, std::string_view dbName);

    /// Fails when the library lacks an entry point, or can't open the database.
    static Result<std::unique_ptr<Mbrola>> open(Result<platform::SharedLibrary> library,
                                                const std::string& nativeDatabasePath);

    Mbrola(const Mbrola&) = delete;
    ~Mbrola() { close_(); }

    /// Samples a second.
    int rate() const { return rate_; }

    /// Forgets the lines and samples that it holds.
    void reset() { reset_(); }

    /// Takes one phoneme line, without its line end. After a failure the library is reset.
    Result<> write(std::string_view line);

    /// Ends the utterance, so that its last samples can be read.
    void flush() { flush_(); }

    /// The start of `buffer` that has been filled; empty when no samples are ready. After a failure the library is
    /// reset.
    Result<std::span<const std::int16_t>> read(std::span<std::int16_t> buffer);

private:
    explicit Mbrola(platform::SharedLibrary library);

    platform::SharedLibrary library_;
    int (*write_)(const char* lines) = library_.find<int(const char*)>("write_MBR");
    int (*flush_)() = library_.find<int()>("flush_MBR");
    int (*read_)(std::int16_t* buffer, int size) = library_.find<int(std::int16_t*, int)>("read_MBR");
    int (*reset_)() = library_.find<int()>("reset_MBR");
    int (*lastError_)() = library_.find<int()>("lastError_MBR");
    void (*close_)() = library_.find<void()>("close_MBR");
    int rate_ = library_.find<int()>("getFreq_MBR")();
};

} // namespace quelmar::tts
