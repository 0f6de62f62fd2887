#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The index file of a diphone database, which the program reads and the voice builder writes.

namespace quelmar::runtime::builtin {

/// Where a unit lies in the sample file. On disk: the name's length in a byte, the name in 8, `length` in 2 and
/// `offset` in 4, little-endian. The records are sorted by name.
struct TDiphoneIndexEntry {
    static constexpr std::size_t maxNameLength = 8;
    static constexpr std::size_t recordSize = 15;

    std::string name; ///< "$" and the phonemes in capitals, with "CIRC" for a final "^" and "TIL" for a "~"
    std::uint16_t length = 0;
    std::uint32_t offset = 0;
};

inline std::string encodeIndexEntry(const TDiphoneIndexEntry& entry) {
    std::string record = static_cast<char>(entry.name.size()) + entry.name;
    record.resize(1 + TDiphoneIndexEntry::maxNameLength);
    for (auto numbers = std::uint64_t{entry.offset} << 16 | entry.length;
         record.size() < TDiphoneIndexEntry::recordSize; numbers >>= 8)
        record += static_cast<char>(numbers & 0xFF);
    return record;
}

/// `record` is `recordSize` bytes. Nothing when it announces a name that can't fit.
inline std::optional<TDiphoneIndexEntry> decodeIndexEntry(std::string_view record) {
    const auto nameLength = static_cast<unsigned char>(record.front());
    if (nameLength > TDiphoneIndexEntry::maxNameLength)
        return std::nullopt;
    std::uint64_t numbers = 0;
    for (auto at = record.size() - 1; at > TDiphoneIndexEntry::maxNameLength; --at)
        numbers = numbers << 8 | static_cast<unsigned char>(record[at]);
    return TDiphoneIndexEntry{std::string(record.substr(1, nameLength)), static_cast<std::uint16_t>(numbers),
                              static_cast<std::uint32_t>(numbers >> 16)};
}

} // namespace quelmar::runtime::builtin
