#pragma once

#include "mail/mime/open_letter.h"
#include "platform/file.h"

namespace quelmar::mail {

enum class SavedForm {
    Simplified, ///< the header, and every leaf that is kept as a direct part of the letter, or of the one message
                ///< that the letter is; a message inside stays one, with its header, over its own kept leaves
    Original,   ///< every line, except those of the parts in which nothing is kept
};

/// Writes a multipart letter without its removed leaves. What is kept is copied byte for byte.
/// With `endMark` the last line is the "." of a prepared letter.
void writeEditedLetter(const OpenLetter& letter, SavedForm form, bool endMark, platform::OutputFile& file);

} // namespace quelmar::mail
