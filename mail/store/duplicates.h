#pragma once

#include "mail/progress.h"
#include "mail/store/letter_list.h"

#include <functional>
#include <string>

namespace quelmar::mail {

enum class DuplicateSearch {
    Automatic, ///< opens only letters that are next to each other in size, and at most 3 bytes apart
    Manual,    ///< reads every header, and finds copies of any size
};

struct DuplicateReport {
    int removed = 0;
    bool someWereUnreadable = false; ///< those were left alone
    bool wasCancelled = false;
};

/// Takes a letter's file away, and tells whether it did.
using LetterRemover = std::function<bool(const std::string& path)>;

/// Of two letters with one Message-ID, removes the smaller; letters without one are never copies. Empty files go too,
/// except one that sorts first. Progress counts the headers read by a manual search, then starts again for the letters
/// compared.
DuplicateReport removeDuplicateLetters(LetterList letters, DuplicateSearch search, const LetterRemover& remove,
                                       const Progress& progress = ignoreProgress);

} // namespace quelmar::mail
