/*
 * Holds the whole index in memory and reads samples from the open file only when a unit is asked
 * for. The lookup is a binary search that relies on the order of the records in the file, since
 * nothing here sorts them.
 */
#include "runtime/speech/builtin/diphone_database.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime::builtin {

Result<DiphoneDatabase> DiphoneDatabase::openDiphoneDatabase(const platform::FileSystem& files,
                                                             std::string_view basePath) {
    const auto index = files.readFile(text::concat(basePath, ".IND"));
    if (!index)
        return index.error();
    auto samples = files.open(text::concat(basePath, ".DIF"));
    if (!samples)
        return samples.error();
    return DiphoneDatabase(*index, *std::move(samples));
}

DiphoneDatabase::DiphoneDatabase(std::string_view index, platform::InputFile samples) : samples_(std::move(samples)) {
    constexpr auto recordSize = TDiphoneIndexEntry::recordSize;
    for (; index.size() >= recordSize; index.remove_prefix(recordSize)) {
        auto entry = decodeIndexEntry(index.substr(0, recordSize));
        // Added in 64 bits, an offset near the top of its 32 bits can't wrap round to a small sum
        // and pass.
        if (entry && std::uint64_t{entry->offset} + entry->length <= samples_.size())
            index_.push_back(*std::move(entry));
    }
}

std::optional<std::string> DiphoneDatabase::readUnit(std::string_view name) {
    const auto entry = std::ranges::lower_bound(index_, name, std::less<>(), &TDiphoneIndexEntry::name);
    if (entry == index_.end() || entry->name != name)
        return std::nullopt;
    std::string unit(entry->length, 0);
    samples_.seek(entry->offset);
    const auto bytes = samples_.read(unit);
    // A short read counts as a missing unit, so the caller doesn't get part of one.
    if (!bytes || bytes->size() != unit.size())
        return std::nullopt;
    return unit;
}

} // namespace quelmar::runtime::builtin
