#include "mail/store/duplicates.h"

#include <optional>

namespace quelmar::mail {
namespace {

/// A second delivery of a letter differs from the first by a digit or two in the server's own fields.
constexpr std::uint64_t largestSizeDifference = 3;

/// Which of two neighbours should go, if either should.
Result<std::optional<std::size_t>> checkDuplicatePair(LetterList& letters, std::size_t earlier, std::size_t later,
                                                      DuplicateSearch search) {
    using Choice = std::optional<std::size_t>;
    const auto earlierSize = letters[earlier].letter->fileSize;
    const auto laterSize = letters[later].letter->fileSize;
    if (laterSize == 0)
        return Choice(later);
    if (search == DuplicateSearch::Automatic && laterSize > earlierSize + largestSizeDifference)
        return Choice();

    for (const auto index : {earlier, later})
        if (const auto loaded = letters.loadLetterHeader(index); !loaded)
            return loaded.error();
    const auto& messageId = letters[later].letter->messageId;
    if (messageId.empty() || messageId != letters[earlier].letter->messageId)
        return Choice();
    return Choice(earlierSize < laterSize ? earlier : later);
}

} // namespace

DuplicateReport removeDuplicateLetters(LetterList letters, DuplicateSearch search, const LetterRemover& remove,
                                       const Progress& progress) {
    if (letters.size() < 2)
        return {};
    const auto sortKey = search == DuplicateSearch::Automatic ? SortKey::Size : SortKey::MessageId;
    DuplicateReport report{.wasCancelled = letters.sortLetters(sortKey, progress).failedWith(Error::Cancelled)};

    for (auto later = letters.size() - 1; later > 0 && !report.wasCancelled; --later) {
        const auto earlier = later - 1;
        const auto choice = checkDuplicatePair(letters, earlier, later, search);
        if (!choice) {
            report.someWereUnreadable = true;
        } else if (*choice && remove(letters.pathOf(**choice))) {
            ++report.removed;
            if (*choice == earlier) // The one that stays is compared with the next.
                std::swap(letters[earlier], letters[later]);
        }
        report.wasCancelled = !progress(letters.size() - later);
    }
    return report;
}

} // namespace quelmar::mail
