#pragma once

#include "mail/compose/draft.h"
#include "mail/progress.h"
#include "platform/file.h"

namespace quelmar::mail {

/// Writes the header and the body of the part that carries `source`, the attachment's open file. Memory doesn't grow
/// with the file's size.
Result<> writeAttachmentPart(platform::OutputFile& letter, const Attachment& attachment, platform::InputFile& source,
                             const Progress& progress);

} // namespace quelmar::mail
