#include "mail/compose/draft.h"

#include <random>

namespace quelmar::mail {

void Draft::makeMimeBoundary() {
    if (!mimeBoundary.empty())
        return;
    std::random_device source;
    std::uniform_int_distribution number(0, 254);
    mimeBoundary = style == LetterStyle::Bulk ? "=================" : "----=_NextPart_";
    for (int i = 0; i < 10; ++i)
        mimeBoundary += std::to_string(number(source));
}

bool Draft::addAddressEntry(AddressList& list, std::string_view entry) const {
    if (holdsAddress(listMainRecipients(recipient), entry) || holdsAddress(carbonCopyList, entry) ||
        holdsAddress(blindCopyList, entry))
        return false;
    list.emplace(list.begin(), entry);
    return true;
}

} // namespace quelmar::mail
