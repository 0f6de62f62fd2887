#include "mail/store/letter_list.h"

#include "mail/mime/addresses.h"
#include "mail/mime/header_date.h"
#include "mail/mime/header_parser.h"
#include "platform/path.h"
#include "text/latin1.h"

#include <algorithm>
#include <numeric>

namespace quelmar::mail {
namespace {

/// A stable sort that makes each key once and moves each item once.
template <typename Item, typename MakeKey>
void sortByKey(std::vector<Item>& items, MakeKey makeKey) {
    std::vector<decltype(makeKey(items.front()))> keys;
    keys.reserve(items.size());
    for (const auto& item : items)
        keys.push_back(makeKey(item));

    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto index : order)
        sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

/// Pads the counter, so that "...E9" comes before "...E10". Letters that arrive together may carry one file date, and
/// then only their names tell their order.
std::string nameSortKey(const platform::FileInfo& file) {
    constexpr std::string_view digits = "0123456789";
    constexpr std::size_t counterWidth = 10;
    auto key = text::upperCaseAnsi(file.name);
    const auto counterEnd = key.find_last_of(digits) + 1;
    const auto counterStart = std::string_view(key).substr(0, counterEnd).find_last_not_of(digits) + 1;
    if (const auto length = counterEnd - counterStart; length > 0 && length < counterWidth)
        key.insert(counterStart, counterWidth - length, '0');
    return key;
}

std::string headerSortKey(const TCarta& letter, SortKey key) {
    switch (key) {
    case SortKey::Date: return makeDateSortKey(letter.date);
    case SortKey::From: return text::foldForComparison(stripAngleBrackets(stripQuotes(letter.from)));
    case SortKey::To: return text::foldForComparison(stripAngleBrackets(stripQuotes(letter.to)));
    case SortKey::MessageId: return text::foldForComparison(letter.messageId);
    default: return text::foldForComparison(letter.subject);
    }
}

/// Starts with a block that holds most headers, and reads a larger one until the body is in sight.
Result<TEstrutura> readLetterHeader(platform::InputFile& file) {
    for (std::string buffer(4096, '\0');; buffer.resize(buffer.size() * 4)) {
        file.seek(0);
        const auto start = file.read(buffer);
        if (!start)
            return start.error();
        HeaderReader header(*start);
        auto node = parseLetterHeader(header);
        if (!header.rest().empty() || start->size() < buffer.size())
            return node;
    }
}

} // namespace

LetterList::LetterList(const platform::FileSystem& files, std::string_view folder, LetterKind kind,
                       std::string_view fileNamePrefix)
    : files_(&files), folder_(folder) {
    const auto isWanted = [&](std::string_view name) {
        return name.starts_with(fileNamePrefix) && isLetterOfKind(name, kind);
    };
    auto listed = files.listFiles(folder, isWanted).valueOr({});
    sortByKey(listed, nameSortKey);
    listed.resize(std::min(listed.size(), mostLetters));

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
    return readHeader(index, {.name = letter.fileName, .size = letter.fileSize, .modified = letter.fileDate});
}

Result<> LetterList::reloadLetterHeader(std::size_t index) {
    auto file = files_->info(pathOf(index));
    return file ? readHeader(index, *std::move(file)) : file.error();
}

Result<> LetterList::readHeader(std::size_t index, platform::FileInfo file) {
    auto opened = files_->open(pathOf(index));
    auto node = opened ? readLetterHeader(*opened) : opened.error();
    if (!node)
        return node.error();
    node->letter->setFile(std::move(file));
    node->selected = letters_[index].selected;
    letters_[index] = *std::move(node);
    return {};
}

Result<> LetterList::loadLetterHeaders(const Progress& progress) {
    Result<> outcome;
    for (std::size_t index = 0; index < size(); ++index) {
        if (const auto loaded = loadLetterHeader(index); !loaded)
            outcome = loaded;
        if (!progress(index + 1))
            return Error::Cancelled;
    }
    return outcome;
}

Result<> LetterList::sortLetters(SortKey key, const Progress& progress) {
    Result<> outcome;
    if (key == SortKey::FileDate) {
        sortByKey(letters_, [](const TEstrutura& entry) { return entry.letter->fileDate; });
    } else if (key == SortKey::Size) {
        sortByKey(letters_, [](const TEstrutura& entry) { return entry.letter->fileSize; });
    } else {
        outcome = loadLetterHeaders(progress);
        if (!outcome.failedWith(Error::Cancelled))
            sortByKey(letters_, [&](const TEstrutura& entry) { return headerSortKey(*entry.letter, key); });
    }
    return outcome;
}

Result<ReadMark> LetterList::toggleReadMark(std::size_t index, const LetterNaming& naming) {
    const auto mark = reversedMarkOf(index);
    if (const auto marked = setReadMark(index, mark, naming); !marked)
        return marked.error();
    return mark;
}

Result<ReadMark> LetterList::toggleAllReadMarks(const LetterNaming& naming, const Progress& progress) {
    const auto mark = empty() ? ReadMark::Read : reversedMarkOf(0);
    for (std::size_t index = 0; index < size(); ++index) {
        if (const auto marked = setReadMark(index, mark, naming); !marked)
            return marked.error();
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
    fileName = *std::move(newName);
    return {};
}

void LetterList::removeLetterFromList(std::size_t index) {
    letters_.erase(letters_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LetterList::removeLettersFromList(const std::vector<bool>& leaving) {
    std::vector<TEstrutura> staying;
    for (std::size_t index = 0; index < size(); ++index)
        if (!leaving[index])
            staying.push_back(std::move(letters_[index]));
    letters_ = std::move(staying);
}

} // namespace quelmar::mail
