#pragma once

#include "mail/messages.h"
#include "runtime/runtime.h"

#include <cstdint>

// How the client tells the user things. A message is spoken from its recording when there is one, else from its text.

namespace quelmar::mail {

using runtime::Colour;
using runtime::ColourScope;
using runtime::Key;
using runtime::Runtime;

void speakMessage(Runtime& runtime, Message message);

/// At the cursor, in the current colours. With fewer than 0 line breaks, it is only spoken.
void showAndSpeakMessage(Runtime& runtime, Message message, int lineBreaks = 0);

/// The same on another background, which lasts for the message only.
void showAndSpeakMessage(Runtime& runtime, Colour background, Message message, int lineBreaks = 0);

/// In red at the right end of the last row. The background becomes black, and the cursor goes to the start of its row.
void showStatusMessage(Runtime& runtime, Message message);
void clearStatusLine(runtime::Console& console);

void showAndSpeakSize(Runtime& runtime, std::uint64_t bytes);

/// Blanks those rows, and leaves the cursor at the start of the first.
void clearScreenLines(runtime::Console& console, int first, int last = runtime::screenRows);

/// What to say when a letter's file could not be read or written.
Message messageFor(Error error);

} // namespace quelmar::mail
