#pragma once

#include "mail/store/letter_files.h"
#include "runtime/console/key.h"

#include <optional>

namespace quelmar::mail {

/// Which letters a browse lists.
struct BrowseKind {
    LetterKind letters;
    bool onlyThisConfiguration = false;

    friend bool operator==(const BrowseKind&, const BrowseKind&) = default;
};

/// F, N, L, P or T, in upper case; with Ctrl, for the letters of the configuration in force.
constexpr std::optional<BrowseKind> browseKindOf(runtime::Key key) {
    constexpr int ctrlOffset = 'A' - runtime::Key::CtrlA;
    for (const auto kind :
         {LetterKind::Received, LetterKind::Unread, LetterKind::Read, LetterKind::Prepared, LetterKind::Transmitted}) {
        const int letter = static_cast<unsigned char>(kind);
        if (key.code() == letter || key.code() == letter - ctrlOffset)
            return BrowseKind{kind, key.code() != letter};
    }
    return std::nullopt;
}

} // namespace quelmar::mail
