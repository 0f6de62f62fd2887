#pragma once

#include "mail/dialogue/speaking.h"
#include "mail/mime/letter_records.h"
#include "mail/store/letter_files.h"

#include <string>
#include <string_view>

// What stands at the top of the screens. It is shown, not spoken.

namespace quelmar::mail {

constexpr std::string_view programVersion = "5.5b";

/// The trimmed text in the middle of 80 characters. A longer one is only trimmed.
std::string centerLine80(std::string_view text);

/// Fills a row, and leaves the cursor past its end: what is written next starts the next row.
void showCentred(runtime::Console& console, Colour background, std::string_view text);

/// Clears the screen, and leaves the cursor on the third row.
void showProgramTitle(runtime::Console& console);

/// Clears the screen and fills its first two rows: which letters are being browsed, how many they are, and how to go
/// on.
void showFolderHeader(runtime::Console& console, LetterKind kind, std::size_t letterCount);

/// `showFolderHeader`, the letter's sender and subject, and how many parts it has.
void showPartsHeader(runtime::Console& console, LetterKind kind, std::size_t letterCount, const TCarta& letter,
                     std::size_t partCount);

/// Clears the screen for a list of addresses that starts on row 5: "title - count unit", and the columns' names.
void showAddressListHeader(runtime::Console& console, Message title, std::size_t count, Message unit,
                           std::string_view columns);

} // namespace quelmar::mail
