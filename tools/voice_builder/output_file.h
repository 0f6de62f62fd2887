#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quelmar::voice_builder {

/// Makes the folders that are missing. Throws when the file can't be written.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace quelmar::voice_builder
