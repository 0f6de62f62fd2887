#pragma once

#include "mail/client.h"

// The main menu's three ways of receiving. Each ends by recycling the duplicates, if the settings ask for that.

namespace quelmar::mail {

/// Offers to run the spam killer, and receives with all the questions.
void receiveAsking(Client& client);

/// Offers to run the spam killer, receives without questions, and tells how many letters came.
void receiveAutomatically(Client& client);

/// The same, but the spam killer runs unasked.
void cleanAndReceive(Client& client);

} // namespace quelmar::mail
