#include "mail/main_menu/main_menu.h"

#include "mail/address_book/address_book_menu.h"
#include "mail/browse/browse_loop.h"
#include "mail/browse/delete_letters.h"
#include "mail/compose/bulk_letters.h"
#include "mail/compose/compose.h"
#include "mail/dialogue/headings.h"
#include "mail/dialogue/menus.h"
#include "mail/dialogue/questions.h"
#include "mail/main_menu/letter_totals.h"
#include "mail/main_menu/receive_commands.h"
#include "mail/main_menu/spam_filter.h"
#include "mail/main_menu/switches.h"
#include "mail/receive/monitor.h"
#include "mail/send/send_letters.h"
#include "mail/settings/configuration_menu.h"
#include "mail/settings/settings_form.h"
#include "runtime/widgets/screen_review.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

void speakMainHelp(Client& client);

void writeNewLetter(Client& client) {
    composeLetter(client);
}

void sayConfigurationName(Client& client, bool spellsWhenOn) {
    client.spellAddresses = !client.spellAddresses;
    if (client.spellAddresses == spellsWhenOn)
        client.speech.spellText(client.settings.configurationName);
    else
        client.speech.speakText(client.settings.configurationName);
}

void speakVersion(Client& client) {
    client.speech.speakText("versão"_l1);
    client.speech.spellText(programVersion);
}

constexpr bool thisConfiguration = true;

template <LetterKind Kind, bool OnlyThisConfiguration = false>
void browse(Client& client) {
    browseLetters(client, {Kind, OnlyThisConfiguration});
}

enum class Listed { Nowhere, InMenu, InMenuAndHelp };

struct MainCommand {
    Key key;
    void (*run)(Client&);
    Listed listed = Listed::Nowhere;
    Message text{};
};

constexpr MainCommand mainCommands[] = {
    {'E', writeNewLetter, Listed::InMenuAndHelp, Message::QZAJUD02},

    {'T', sendLetters, Listed::InMenuAndHelp, Message::QZAJUD03},
    {'R', receiveAsking, Listed::InMenuAndHelp, Message::QZAJUD04},

    {'F', browse<LetterKind::Received>, Listed::InMenuAndHelp, Message::QZAJUD05},
    {'N', browse<LetterKind::Unread>, Listed::InMenuAndHelp, Message::QZAJUD5A},
    {'L', browse<LetterKind::Read>, Listed::InMenuAndHelp, Message::QZAJUD5B},
    {'I', [](Client& client) { sayConfigurationName(client, false); }, Listed::InMenuAndHelp, Message::QZAJUD5C},
    {'C', runConfigurationMenu, Listed::InMenuAndHelp, Message::QZAJUD06},
    {'V', chooseSentOrPreparedBrowse, Listed::InMenuAndHelp, Message::QZAJUD6A},
    {'A', runAddressBookMenu, Listed::InMenuAndHelp, Message::QZAJUD07},
    {'M', monitorMailbox, Listed::InMenuAndHelp, Message::QZAJUD08},

    {'Z', [](Client& client) { deleteDuplicateLetters(client, DuplicateSearch::Manual); }, Listed::InMenu,
     Message::QZAJUD09},
    {'Q', speakLetterTotals, Listed::InMenu, Message::QZAJUD10},
    {'S', cleanAndReceive, Listed::InMenu, Message::QZAJUD11},

    {'U', writeNewLetter},
    {Key::CtrlP, generateBulkLetters},

    {Key::CtrlR, receiveAutomatically},
    {Key::CtrlS, runSpamFilterProgram},
    {Key::CtrlF, browse<LetterKind::Received, thisConfiguration>},
    {Key::CtrlN, browse<LetterKind::Unread, thisConfiguration>},
    {Key::CtrlL, browse<LetterKind::Read, thisConfiguration>},
    {'G', [](Client& client) { browseThreads(client, {LetterKind::Unread}); }},
    {Key::CtrlG,
     [](Client& client) {
         browseThreads(client, {LetterKind::Unread, thisConfiguration});
     }},
    {'W', runAddressBookMenu},
    {'O', editSettingsForm},
    {'P', recoverConfiguration},
    {Key::CtrlO, recoverConfiguration},
    {Key::Tab, [](Client& client) { sayConfigurationName(client, true); }},
    {'D', toggleDebugMode},
    {Key::F11, toggleOriginalText},
    {Key::CtrlF1, [](Client& client) { changeSpeed(client, 3); }},
    {Key::CtrlF2, [](Client& client) { changeSpeed(client, 4); }},
    {Key::CtrlF3, [](Client& client) { changeSpeed(client, 5); }},
    {Key::CtrlF4, askForSpeed},
    {Key::CtrlF8, [](Client& client) { client.speech.speakDate(); }},
    {'.', [](Client& client) { runtime::reviewScreen(client); }},
    {'[', speakVersion},
    {Key::F1, speakMainHelp},
    {Key::Enter, [](Client& client) { showProgramTitle(client.console); }},
    {Key::CtrlX, leaveAtOnce},
};

void speakMainHelp(Client& client) {
    showProgramTitle(client.console);
    showAndSpeakMessage(client, Message::QZAJUD01, 1);
    for (const auto& command : mainCommands)
        if (command.listed == Listed::InMenuAndHelp)
            showAndSpeakMessage(client, command.text, 1);
    // The key that cut the help short has done its work: an Esc would leave the program.
    client.console.flushKeyboard();
    client.speech.playBeep();
}

Key chooseMainOptionByArrows(Runtime& runtime) {
    std::vector<MenuOption> options;
    for (const auto& command : mainCommands)
        if (command.listed != Listed::Nowhere)
            options.push_back({command.key, command.text});
    return chooseByMenu(runtime, {runtime.console.cursor(), 50, Colour::Magenta}, options).value_or(Key::Enter);
}

Key askMainOption(Runtime& runtime) {
    showAndSpeakMessage(runtime, Colour::Blue, Message::QZQUALOP);
    const auto key = runtime.readKeyPair();
    runtime.console.writeLine();
    return key.isUpOrDown() ? chooseMainOptionByArrows(runtime) : key.upperCased();
}

} // namespace

void runMainMenu(Client& client) {
    for (auto key = askMainOption(client); key != Key::Esc; key = askMainOption(client)) {
        const auto* command = std::ranges::find(mainCommands, key, &MainCommand::key);
        if (command != std::end(mainCommands) && command->run)
            command->run(client);
        else
            showAndSpeakMessage(client, Message::QZOPVINV, 2);
    }
}

} // namespace quelmar::mail
