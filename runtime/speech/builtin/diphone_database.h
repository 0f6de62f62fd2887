#pragma once

#include "platform/file_system.h"
#include "runtime/speech/builtin/diphone_index.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::runtime::builtin {

/// The recorded units of the built-in voice: an index held in memory, and a sample file kept open.
class DiphoneDatabase {
public:
    /// Opens `basePath` + ".IND" and ".DIF". An entry that points outside the samples is left out.
    static Result<DiphoneDatabase> openDiphoneDatabase(const platform::FileSystem& files, std::string_view basePath);

    /// The unit's samples, unsigned 8-bit at 11025 Hz; nothing when there is no such unit or it can't be read.
    std::optional<std::string> readUnit(std::string_view name);

private:
    DiphoneDatabase(std::string_view index, platform::InputFile samples);

    std::vector<TDiphoneIndexEntry> index_;
    platform::InputFile samples_;
};

} // namespace quelmar::runtime::builtin
