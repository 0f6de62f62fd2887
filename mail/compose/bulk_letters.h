#pragma once

#include "mail/client.h"

namespace quelmar::mail {

/// Asks for a list of people, a text, a subject and attachments, and prepares one letter for each person.
/// The first letter that can't be written ends the run; those before it stay.
void generateBulkLetters(Client& client);

} // namespace quelmar::mail
