/*
 * Keeps a draft's copy entries free of repeated addresses, remembers their original wording, and
 * makes its MIME boundary.
 */
#include "mail/compose/draft.h"

#include <algorithm>
#include <random>

namespace quelmar::mail {

void Draft::makeMimeBoundary() {
    // A second call keeps the first boundary.
    if (!mimeBoundary.empty())
        return;
    std::random_device source;
    std::uniform_int_distribution number(0, 254);
    mimeBoundary = style == LetterStyle::Bulk ? "=================" : "----=_NextPart_";
    // Numbers are joined unpadded, so the random tail has 10 to 30 digits.
    for (int i = 0; i < 10; ++i)
        mimeBoundary += std::to_string(number(source));
}

bool Draft::addAddressEntry(AddressList& list, std::string_view entry, const OriginalWords& words) {
    // All three lists are checked, so a Cc address can't become a blind copy too.
    if (holdsAddress(listMainRecipients(recipient), entry) || holdsAddress(carbonCopyList, entry) ||
        holdsAddress(blindCopyList, entry))
        return false;
    list.emplace(list.begin(), entry);
    if (const auto utf8 = words.standFor(entry))
        copyWords.push_back(OriginalWords::of(*utf8, entry));
    return true;
}

std::optional<std::string> Draft::copyInOwnWords(std::string_view entry) const {
    // Matches the whole entry text exactly, not just its address.
    const auto found = std::ranges::find(copyWords, entry, &OriginalWords::shown);
    return found == copyWords.end() ? std::nullopt : std::optional(found->utf8);
}

} // namespace quelmar::mail
