#pragma once

#include "mail/progress.h"
#include "mail/store/letter_list.h"

#include <string>
#include <string_view>

namespace quelmar::mail {

/// Each has the value of the key that chooses it.
enum class SearchType : char {
    Header = 'C',
    Body = 'B',
    WholeLetter = 'T',
    Subject = 'A',
    Sender = 'R',
    Recipient = 'D',
    ArrivalDay = 'H',
};

/// These look for a text in the file's lines: the text of each text part decoded and read in its own charset, and the
/// rest (headers, attachments) read as the list reads a header, with its encoded words decoded. The others look for
/// letters that have something in common with a given one.
constexpr bool isTextSearch(SearchType type) {
    return type == SearchType::Header || type == SearchType::Body || type == SearchType::WholeLetter;
}

/// These compare header fields, which must have been loaded.
constexpr bool isFieldSearch(SearchType type) {
    return !isTextSearch(type) && type != SearchType::ArrivalDay;
}

enum class Keep { Matching, NotMatching };

struct Search {
    SearchType type;
    std::string key; ///< from `foldSearchText` or `searchKeyOf`, and not empty, but for the subject of a thread
    Keep keep = Keep::Matching;
};

/// Trimmed, in capitals and without accents.
std::string foldSearchText(std::string_view text);

/// The key that finds the letters like this one.
std::string searchKeyOf(const TCarta& letter, SearchType type);

/// What stands between the first "<" and the first ">", or else the whole value; trimmed.
std::string_view extractAngleAddress(std::string_view value);

struct SearchReport {
    bool found = false;
    Result<> reading; ///< why a letter could not be read; such a letter doesn't match
};

/// Leaves in the list only the letters that the search keeps, or all of them when it would keep none.
SearchReport narrowLetterList(const platform::FileSystem& files, LetterList& letters, const Search& search,
                              const Progress& progress = ignoreProgress);

} // namespace quelmar::mail
