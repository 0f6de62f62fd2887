#include "mail/main_menu/main_program.h"

#include "mail/compose/compose.h"
#include "mail/dialogue/headings.h"
#include "mail/dialogue/questions.h"
#include "mail/main_menu/letter_totals.h"
#include "mail/main_menu/main_menu.h"
#include "mail/send/send_letters.h"
#include "mail/settings/configuration_menu.h"
#include "mail/settings/settings_form.h"
#include "mail/transfer/connecting.h"

namespace quelmar::mail {
namespace {

bool isSwitchedOn(const Client& client, std::string_view key) {
    return runtime::setAndNotCapitalN(client.storage.read(key));
}

void greet(Client& client) {
    client.speech.initSpeech(0, client.storage.read("DIRQUELMAR"));
    client.console.setWindowTitle("QUELMAR");
    client.console.clearScreen();
    client.console.setBackgroundColor(Colour::Blue);
    showAndSpeakMessage(client, Message::QZINIC1);
    client.console.write(programVersion);
    client.console.setBackgroundColor(Colour::Black);
    client.console.write("\n\n");
    if (isSwitchedOn(client, "AVISACONFIGURACAO"))
        client.speech.speakText(client.storage.read("CONFIGURACAO"));
}

void startProgram(Client& client, const Launch& launch) {
    greet(client);
    const auto loaded = loadSettings(client.storage, client.settings);
    showConfigurationInCaption(client);
    reportSettingsResult(client, launch.settingsAreUnwritable ? SettingsError::WriteFailed : loaded);
    if (!client.settings.isComplete())
        runConfigurationMenu(client);
    startNetwork(client);
    if (launch.recipient)
        composeLetter(client, *launch.recipient);
    if (isSwitchedOn(client, "AVISACARTAS"))
        announceWaitingLetters(client, countLettersToSend(client));
}

void offerToSendWaitingLetters(Client& client) {
    while (const int count = countLettersToSend(client)) {
        announceWaitingLetters(client, count);
        if (askYesNo(client, Message::QZENVAGO) != Answer::Yes)
            return;
        sendLetters(client);
    }
}

bool confirmExit(Client& client) {
    showProgramTitle(client.console);
    if (client.settings.askBeforeExit) {
        if (askYesNo(client, Message::QZCONSAI) != Answer::Yes) {
            showStatusMessage(client, Message::QZDESIST);
            showProgramTitle(client.console);
            return false;
        }
        client.console.writeLine(); // Past the answer, which is echoed where the cursor stood.
    }
    offerToSendWaitingLetters(client);
    return true;
}

} // namespace

void runMainProgram(Client& client, const Launch& launch) {
    startProgram(client, launch);
    do
        runMainMenu(client);
    while (!confirmExit(client));

    reportSettingsResult(client, keepPasswords(client.storage, client.settings));
    showStatusMessage(client, Message::QZFIM);
    client.speech.shutDownSpeech();
    client.console.closeTextWindow();
}

} // namespace quelmar::mail
