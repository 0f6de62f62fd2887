/*
 * Opens an MBROLA library with a database, and passes phoneme lines in and samples out through its
 * C functions. openBest tries the installed library and voice, then falls back on the program's
 * own pair; both ways go through open, which checks the entry points, loads the database and only
 * then builds the object. A failed write or read resets the library, so lines and samples it still
 * held are lost.
 */
#include "tts/mbrola.h"

#include "platform/registry.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::tts {
namespace {

using platform::SharedLibrary;

constexpr std::string_view ownDatabase = R"(c:\zelvin\ustanitts\br4)";

// A library that lacks one of these is refused, even where this class doesn't call it.
constexpr const char* entryPoints[] = {
    "init_MBR",           "init_rename_MBR", "write_MBR",           "flush_MBR",     "read_MBR",
    "readtype_MBR",       "close_MBR",       "reset_MBR",           "lastError_MBR", "lastErrorStr_MBR",
    "setNoError_MBR",     "getNoError_MBR",  "setFreq_MBR",         "getFreq_MBR",   "setVolumeRatio_MBR",
    "getVolumeRatio_MBR", "getVersion_MBR",  "getDatabaseInfo_MBR", "setParser_MBR", "init_Phone",
    "reset_Phone",        "close_Phone",     "appendf0_Phone",
};

} // namespace

Result<std::unique_ptr<Mbrola>> Mbrola::openBest(const platform::FileSystem& files, std::string_view dbName) {
    const auto key = text::concat(platform::mbrolaDatabasesKey, dbName, "\\");
    // An installed voice that is missing or fails to open is no error here, and leads to the
    // return below.
    if (const auto voice = platform::readRegistryString(platform::RegistryRoot::LocalMachine, key))
        if (auto installed = open(SharedLibrary::loadInstalled("mbrola"), files.nativePath(*voice)))
            return installed;
    return open(SharedLibrary::loadFrom(files.nativePath(files.libraryDirectory()), "quelmar_synthesizer"),
                files.nativePath(ownDatabase));
}

Result<std::unique_ptr<Mbrola>> Mbrola::open(Result<SharedLibrary> library, const std::string& nativeDatabasePath) {
    if (!library)
        return library.error();
    if (!std::ranges::all_of(entryPoints, [&](const char* name) { return library->find(name) != nullptr; }))
        return Error::BadData;
    // Must come before the object is made, since its `rate_` field asks the library for the
    // frequency while it is being built.
    if (library->find<int(const char*)>("init_MBR")(nativeDatabasePath.c_str()) < 0)
        return Error::ReadFailed;
    return std::unique_ptr<Mbrola>(new Mbrola(*std::move(library)));
}

Mbrola::Mbrola(SharedLibrary library) : library_(std::move(library)) {
    // A diphone that the voice lacks is then a gap, and not the end of the text.
    library_.find<void(int)>("setNoError_MBR")(1);
}

Result<> Mbrola::write(std::string_view line) {
    write_(text::concat(line, "\r\n").c_str());
    if (lastError_() == 0)
        return {};
    reset();
    return Error::BadData;
}

Result<std::span<const std::int16_t>> Mbrola::read(std::span<std::int16_t> buffer) {
    const int count = read_(buffer.data(), static_cast<int>(buffer.size()));
    // Zero samples is a success with an empty span; just a negative count is a failure.
    if (count >= 0)
        return std::span<const std::int16_t>(buffer.first(count));
    reset();
    return Error::BadData;
}

} // namespace quelmar::tts
