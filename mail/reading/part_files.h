#pragma once

#include "mail/reading/reading.h"

#include <functional>
#include <string>
#include <string_view>

namespace quelmar::mail {

enum class PartForm {
    Bytes,   ///< exactly the sender's
    Program, ///< the same, in a file that can be run
    Text,    ///< in UTF-8
    Html,    ///< in UTF-8, and marked as such
};

/// Decodes a leaf into `file` and commits it. Of a damaged part, what decoded is committed, and this fails with
/// `BadData`.
Result<> writePartToFile(const OpenLetter& letter, const TEstrutura& leaf, PartForm form, platform::OutputFile& file,
                         platform::Sync sync);

/// Writes a leaf to a scratch file, hands it to `use`, which gives it to a program, and tells what became of it. A
/// failure to write is said, and then `use` is not called; but a damaged part is said to be so, and what decoded of it
/// is used. The file exists until the program is done with it: when the user came back while it still runs, until it
/// ends. Its end with a failure code is then said, and it is noted in the reading.
///
/// The file is always a new one, so it never takes the place of a user's file or of one that another copy of the
/// program is showing. It has this name in the letter's folder, else in the temporary directory, else a made-up name
/// with the same extension. An empty name asks for a temporary text file.
Shown withScratchCopy(const Reading& reading, const TEstrutura& leaf, PartForm form, std::string_view name,
                      const std::function<ProgramVisit(const std::string& path)>& use);

/// Erases the file at once, or when the program of the visit ends if it still runs.
void eraseWhenDone(Runtime& runtime, const ProgramVisit& visit, std::string path);

/// ".DOC", ".DOCX" or ".RTF", in any case.
bool isDocumentName(std::string_view fileName);

} // namespace quelmar::mail
