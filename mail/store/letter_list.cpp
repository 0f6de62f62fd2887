/*
 * Holds a folder's letters as nodes that start with only what the directory listing gives, and
 * adds header fields on request. A full header replaces the whole node, carrying over the file
 * data and the selection, while sorting by a header field reads just that field and stores
 * nothing. Bulk reads run on several threads that only look at the list; changes to it wait until
 * all of them have ended. Letters are addressed by position, so an index taken before a sort or a
 * removal may mean another letter afterwards.
 */
#include "mail/store/letter_list.h"

#include "mail/mime/addresses.h"
#include "mail/mime/header_date.h"
#include "mail/mime/header_parser.h"
#include "mail/store/parallel_reading.h"
#include "mail/store/stored_header.h"
#include "platform/path.h"
#include "text/latin1.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quelmar::mail {
namespace {

/// Puts at each place the item that `order` names for it, by following the cycles, so that no second list is needed.
template <typename Item>
void rearrange(std::vector<Item>& items, std::vector<std::size_t> order) {
    // Items C, A, B with the order 1, 2, 0 become A, B, C: C is set aside, A moves to place 0, B
    // to place 1, and C fills place 2, where the cycle closes.
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (order[start] == start)
            continue;
        auto first = std::move(items[start]);
        auto place = start;
        // Each place passed gets its own number in `order`, so that the outer loop skips it later
        // instead of walking the cycle again.
        for (; order[place] != start; place = std::exchange(order[place], place))
            items[place] = std::move(items[order[place]]);
        items[place] = std::move(first);
        order[place] = place;
    }
}

/// A stable sort that moves each item once. There is a key for every item.
template <typename Item, typename Key>
void sortByKeys(std::vector<Item>& items, const std::vector<Key>& keys) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    rearrange(items, std::move(order));
}

template <typename Item, typename MakeKey>
void sortByKey(std::vector<Item>& items, MakeKey makeKey) {
    std::vector<decltype(makeKey(items.front()))> keys(items.size());
    std::ranges::transform(items, keys.begin(), makeKey);
    sortByKeys(items, keys);
}

/// Pads the counter, so that "...E9" comes before "...E10". Letters that arrive together may carry one file date, and
/// then only their names tell their order.
std::string nameSortKey(const platform::FileInfo& file) {
    constexpr std::string_view digits = "0123456789";
    constexpr std::size_t counterWidth = 10;
    auto key = text::upperCaseAnsi(file.name);
    // Without a digit `find_last_of` gives `npos`, and adding 1 wraps it to 0: both ends are then
    // 0 and nothing is padded. In "CASA_20240105H142233E7M.QEL" the last run of digits is the 7,
    // which becomes 0000000007.
    const auto counterEnd = key.find_last_of(digits) + 1;
    const auto counterStart = std::string_view(key).substr(0, counterEnd).find_last_not_of(digits) + 1;
    if (const auto length = counterEnd - counterStart; length > 0 && length < counterWidth)
        key.insert(counterStart, counterWidth - length, '0');
    return key;
}

std::string foldText(std::string_view value) {
    return text::foldForComparison(value);
}

std::string foldAddress(std::string_view address) {
    return foldText(stripAngleBrackets(stripQuotes(address)));
}

struct HeaderSort {
    SortKey key;
    std::string TCarta::*field;
    std::string (*makeKey)(std::string_view value);
};

// `sortByHeader` uses the row it finds without a check, so every key that `sortLetters` hands it
// must have one here.
constexpr HeaderSort headerSorts[] = {
    {SortKey::Date, &TCarta::date, makeDateSortKey},    {SortKey::Subject, &TCarta::subject, foldText},
    {SortKey::From, &TCarta::from, foldAddress},        {SortKey::To, &TCarta::to, foldAddress},
    {SortKey::MessageId, &TCarta::messageId, foldText},
};

/// What the folder told of the letter's file.
platform::FileInfo fileOf(const TCarta& letter) {
    return {.name = letter.fileName, .size = letter.fileSize, .modified = letter.fileDate};
}

} // namespace

LetterList::LetterList(const platform::FileSystem& files, std::string_view folder, LetterKind kind,
                       std::string_view fileNamePrefix)
    : files_(&files), folder_(folder) {
    const auto isWanted = [&](std::string_view name) {
        return (fileNamePrefix.empty() || isLetterOfConfiguration(name, fileNamePrefix)) && isLetterOfKind(name, kind);
    };
    auto listed = files.listFiles(folder, isWanted).valueOr({});
    // The sorts that follow are stable, so a first sort by file date leaves letters of one date in
    // this name order.
    sortByKey(listed, nameSortKey);

    letters_.reserve(listed.size());
    for (auto& file : listed) {
        letters_.push_back({.letter = std::make_unique<TCarta>()});
        letters_.back().letter->setFile(std::move(file));
    }
}

std::string LetterList::pathOf(std::size_t index) const {
    return platform::joinPath(folder_, letters_[index].letter->fileName);
}

std::uint64_t LetterList::totalSize() const {
    std::uint64_t total = 0;
    for (const auto& entry : letters_)
        total += entry.letter->fileSize;
    return total;
}

Result<> LetterList::loadLetterHeader(std::size_t index) {
    const auto& letter = *letters_[index].letter;
    if (letter.headerLoaded)
        return {};
    // `fileOf` copies, which matters here: `readHeader` replaces the node that `letter` refers to.
    return readHeader(index, fileOf(letter));
}

Result<> LetterList::reloadLetterHeader(std::size_t index) {
    auto file = files_->info(pathOf(index));
    return file ? readHeader(index, *std::move(file)) : file.error();
}

Result<> LetterList::readHeader(std::size_t index, platform::FileInfo file) {
    auto node = parseHeaderOf(*files_, pathOf(index), parseLetterHeader);
    if (!node)
        return node.error();
    takeHeader(index, *std::move(node), std::move(file));
    return {};
}

void LetterList::takeHeader(std::size_t index, TEstrutura node, platform::FileInfo file) {
    node.letter->setFile(std::move(file));
    // The parsed node knows nothing of the user's selection, so it is taken from the old entry
    // before that is overwritten.
    node.selected = letters_[index].selected;
    letters_[index] = std::move(node);
}

Result<> LetterList::loadLetterHeaders(const Progress& progress) {
    auto headers = readEach(
        size(),
        [&](std::size_t index) -> std::optional<Result<TEstrutura>> {
            // This runs on several threads at once, so it must not change the list. An empty
            // optional marks an entry that needs no reading, as distinct from one that failed.
            if (letters_[index].letter->headerLoaded)
                return std::nullopt;
            return parseHeaderOf(*files_, pathOf(index), parseLetterHeader);
        },
        progress);
    if (!headers)
        return Error::Cancelled;
    Result<> outcome;
    // One failure doesn't stop the rest: if entries 1 and 3 can't be read, the others are loaded
    // and the error of 3 is returned.
    for (std::size_t index = 0; index < size(); ++index) {
        if (auto& header = (*headers)[index]; header && *header)
            takeHeader(index, std::move(**header), fileOf(*letters_[index].letter));
        else if (header)
            outcome = header->error();
    }
    return outcome;
}

Result<> LetterList::sortLetters(SortKey key, const Progress& progress) {
    if (key == SortKey::FileDate)
        sortByKey(letters_, [](const TEstrutura& entry) { return entry.letter->fileDate; });
    else if (key == SortKey::Size)
        sortByKey(letters_, [](const TEstrutura& entry) { return entry.letter->fileSize; });
    else
        return sortByHeader(key, progress);
    return {};
}

Result<> LetterList::sortByHeader(SortKey key, const Progress& progress) {
    const auto& sort = *std::ranges::find(headerSorts, key, &HeaderSort::key);
    const auto values = readEach(
        size(), [&](std::size_t index) { return readField(index, sort.field); }, progress);
    if (!values)
        return Error::Cancelled;
    Result<> outcome;
    std::vector<std::string> keys(size()); // A letter that couldn't be read keeps the empty key.
    for (std::size_t index = 0; index < size(); ++index) {
        if (const auto& value = (*values)[index])
            keys[index] = sort.makeKey(*value);
        else
            outcome = value.error();
    }
    // Sorts even after a failed read, so the caller may get an error and a sorted list together.
    sortByKeys(letters_, keys);
    return outcome;
}

Result<std::string> LetterList::readField(std::size_t index, std::string TCarta::*field) const {
    // A loaded header answers from memory. Otherwise the file is read and the value isn't kept, so
    // the next sort reads it again.
    if (const auto& letter = *letters_[index].letter; letter.headerLoaded)
        return letter.*field;
    return parseHeaderOf(*files_, pathOf(index), [&](HeaderReader& header) { return parseLetterField(header, field); });
}

Result<ReadMark> LetterList::toggleReadMark(std::size_t index, const LetterNaming& naming) {
    const auto mark = reversedMarkOf(index);
    if (const auto marked = setReadMark(index, mark, naming); !marked)
        return marked.error();
    return mark;
}

Result<ReadMark> LetterList::toggleAllReadMarks(const LetterNaming& naming, const Progress& progress) {
    // The mark is settled once, before any renaming. With a read letter first and an unread one
    // second, both end unread. An empty list answers `Read`, with nothing changed.
    const auto mark = empty() ? ReadMark::Read : reversedMarkOf(0);
    for (std::size_t index = 0; index < size(); ++index) {
        if (const auto marked = setReadMark(index, mark, naming); !marked)
            return marked.error();
        // Letters renamed before a cancellation or a failure keep their new mark.
        if (!progress(index + 1))
            return Error::Cancelled;
    }
    return mark;
}

ReadMark LetterList::reversedMarkOf(std::size_t index) const {
    return hasReadMark(letters_[index].letter->fileName) ? ReadMark::Unread : ReadMark::Read;
}

Result<> LetterList::setReadMark(std::size_t index, ReadMark mark, const LetterNaming& naming) {
    auto& fileName = letters_[index].letter->fileName;
    auto newName = renameForReadMark(*files_, naming, folder_, fileName, mark);
    if (!newName)
        return newName.error();
    // The entry follows the file only after the rename has succeeded, so that `pathOf` keeps
    // leading to the letter.
    fileName = *std::move(newName);
    return {};
}

void LetterList::removeLetterFromList(std::size_t index) {
    // Later entries move down by one, so a loop that removes while it counts up must not advance
    // after a removal.
    letters_.erase(letters_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LetterList::removeLettersFromList(const std::vector<bool>& leaving) {
    std::erase_if(letters_, [&](const TEstrutura& entry) { return leaving[&entry - letters_.data()]; });
}

} // namespace quelmar::mail
