#pragma once

#include "mail/client.h"

// What the user can change for this run from more than one screen. Nothing here is stored.

namespace quelmar::mail {

void toggleDebugMode(Client& client);

/// Whether replies quote the letter that they answer.
void toggleOriginalText(Client& client);

/// The level is from 1 to 5.
void changeSpeed(Client& client, int level);

/// Any key but a digit from 1 to 5 leaves the speed as it is.
void askForSpeed(Client& client);

/// Ends the program with no question, and keeps no password.
void leaveAtOnce(Client& client);

} // namespace quelmar::mail
