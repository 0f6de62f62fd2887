#pragma once

#include "mail/compose/draft.h"
#include "mail/progress.h"
#include "platform/file_system.h"

#include <functional>

// A prepared letter is the file that the transmitter sends line by line: the SMTP commands up to "DATA", the message,
// and a line with a lone dot.

namespace quelmar::mail {

/// What the builder tells as it goes.
struct BuildListener {
    /// The letter goes on without this attachment.
    std::function<void(const Attachment&)> onUnopenedAttachment = [](const Attachment&) {};
    Progress progress = ignoreProgress;
};

/// Writes the whole prepared letter and commits it. After any failure to read or write, no file is left.
Result<> writePreparedLetter(const platform::FileSystem& files, platform::OutputFile letter, const Draft& draft,
                             const platform::LocalTime& now, const BuildListener& listener = {});

} // namespace quelmar::mail
