#pragma once

#include "mail/mime/header_reader.h"
#include "platform/file_system.h"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quelmar::mail {

/// What `parse` makes of a file's header. Starts with a block that holds most headers, and reads a larger one until
/// the body is in sight.
template <typename Parse>
Result<std::invoke_result_t<Parse, HeaderReader&>> parseHeaderOf(const platform::FileSystem& files,
                                                                 std::string_view path, Parse parse) {
    auto file = files.open(path);
    if (!file)
        return file.error();
    std::array<char, 4096> firstBlock;
    std::vector<char> largerBlock;
    for (std::span<char> buffer = firstBlock;; buffer = largerBlock) {
        file->seek(0);
        const auto start = file->read(buffer);
        if (!start)
            return start.error();
        HeaderReader header(*start);
        auto parsed = parse(header);
        if ((!header.rest().empty() && !header.endedAtCutLine()) || start->size() < buffer.size())
            return parsed;
        largerBlock.resize(buffer.size() * 4);
    }
}

} // namespace quelmar::mail
