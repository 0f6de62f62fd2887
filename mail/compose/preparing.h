#pragma once

#include "mail/client.h"
#include "mail/compose/draft.h"

#include <optional>
#include <string>

namespace quelmar::mail {

/// Runs the builder with the window alive, and names each attachment that has to be left out. Keys typed meanwhile are
/// discarded.
Result<> buildLetter(runtime::Runtime& runtime, platform::OutputFile file, const Draft& draft);

/// Whether the sender gets a copy: the user has asked for it in this run, or the settings do.
bool wantsPersonalCopy(Client& client);

/// Writes a new letter in the send directory, from the draft and the text in `bodyFile`, and says how that went.
/// Gives the letter's path.
std::optional<std::string> prepareOutgoingLetter(Client& client, Draft draft, std::string_view bodyFile);

} // namespace quelmar::mail
