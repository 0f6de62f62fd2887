#include "mail/main_menu/switches.h"

#include "mail/dialogue/speaking.h"

namespace quelmar::mail {

void toggleDebugMode(Client& client) {
    client.debugMode = !client.debugMode;
    showAndSpeakMessage(client, client.debugMode ? Message::QZMODDEB : Message::QZMODNOR, 3);
}

void toggleOriginalText(Client& client) {
    auto& quotes = client.settings.addOriginalText;
    quotes = !quotes;
    showAndSpeakMessage(client, quotes ? Message::QZCOMORI : Message::QZSEMORI, 1);
}

void changeSpeed(Client& client, int level) {
    client.speech.shutDownSpeech();
    client.speech.initSpeech(level, client.storage.read("DIRQUELMAR"));
}

void askForSpeed(Client& client) {
    showAndSpeakMessage(client, Message::QZVELOC, 1);
    const char digit = client.runtime.readKeyPair().character();
    client.console.writeLine();
    if (digit >= '1' && digit <= '5')
        changeSpeed(client, digit - '0');
}

void leaveAtOnce(Client& client) {
    client.speech.shutDownSpeech();
    client.console.closeTextWindow();
}

} // namespace quelmar::mail
