#pragma once

#include "mail/compose/draft.h"
#include "platform/calendar.h"
#include "platform/file.h"

// What precedes the content of a prepared letter. Nothing that a draft holds can add a line to it.

namespace quelmar::mail {

/// The SMTP commands, from "MAIL FROM" to "DATA".
void writeEnvelope(platform::OutputFile& letter, const Draft& draft);

/// The fields from Date to Mime-Version. Blind copies are in none of them. Each letter gets a Message-ID of its own.
void writeHeaderFields(platform::OutputFile& letter, const Draft& draft, const platform::LocalTime& now);

} // namespace quelmar::mail
