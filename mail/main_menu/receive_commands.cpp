#include "mail/main_menu/receive_commands.h"

#include "mail/browse/delete_letters.h"
#include "mail/dialogue/questions.h"
#include "mail/main_menu/spam_filter.h"
#include "mail/receive/receive_letters.h"

namespace quelmar::mail {
namespace {

void offerSpamFilter(Client& client) {
    showAndSpeakMessage(client, Colour::Magenta, Message::QZLIMPAC);
    if (isYes(client.runtime.readKeyPair()))
        runSpamFilterProgram(client);
}

void receive(Client& client, ReceiveMode mode) {
    const int count = receiveLetters(client, mode);
    if (mode == ReceiveMode::Automatic && count > 0)
        tellReceivedCount(client, count);
    if (client.settings.autoDuplicatesToRecycleBin)
        deleteDuplicateLetters(client, DuplicateSearch::Automatic);
}

} // namespace

void receiveAsking(Client& client) {
    offerSpamFilter(client);
    receive(client, ReceiveMode::Asking);
}

void receiveAutomatically(Client& client) {
    offerSpamFilter(client);
    receive(client, ReceiveMode::Automatic);
}

void cleanAndReceive(Client& client) {
    runSpamFilterProgram(client);
    receive(client, ReceiveMode::Automatic);
}

} // namespace quelmar::mail
