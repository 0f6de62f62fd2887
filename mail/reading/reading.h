#pragma once

#include "mail/client.h"
#include "mail/dialogue/outside_programs.h"
#include "mail/mime/open_letter.h"

#include <string>
#include <vector>

namespace quelmar::mail {

/// A letter that the user has opened, and the browse that it came from.
struct Reading {
    Client& client;
    OpenLetter letter;
    std::string folder; ///< the letter's, as an absolute path: scratch files lie there, and programs start there
    LetterKind kind;
    std::size_t letterCount;
    /// The programs that the user left running with a part of it. Showing a part adds to them, whatever else it
    /// leaves as it was.
    mutable std::vector<platform::ProcessId> leftOpen = {};

    const TCarta& fields() const { return *letter.root().letter; }
};

/// What became of one try to show a letter or a part.
enum class Shown {
    Yes,     ///< a program has had it
    NoFault, ///< nothing went wrong: the user gave up, or had it saved
    Failed,  ///< a program could not start, or a file could not be written; that has been said
};

/// A program that failed has shown nothing.
constexpr Shown shownBy(const ProgramVisit& visit) {
    return visit.hasFailed ? Shown::Failed : Shown::Yes;
}

} // namespace quelmar::mail
