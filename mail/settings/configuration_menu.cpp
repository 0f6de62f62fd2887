/*
 * Runs the dialogues that create, edit, save, recover and remove account configurations. Each one
 * gathers a name or answers first and treats an empty string as giving up, then hands the work to
 * the storage functions and passes their result to `reportSettingsResult`. The client's settings
 * are shared by all of them, and the window caption is redrawn from there after the actions that
 * may change the configuration's name.
 */
#include "mail/settings/configuration_menu.h"

#include "mail/dialogue/headings.h"
#include "mail/dialogue/menus.h"
#include "mail/dialogue/questions.h"
#include "mail/settings/configurations.h"
#include "mail/settings/providers.h"
#include "mail/settings/settings_form.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <optional>

namespace quelmar::mail {
namespace {

// The letters are matched again in the switch of `runConfigurationMenu`, so an option added here
// needs a case there.
constexpr MenuOption options[] = {
    {'N', Message::QZAJCO00}, {'C', Message::QZAJCO01}, {'G', Message::QZAJCO02},
    {'R', Message::QZAJCO03}, {'A', Message::QZAJCO04},
};

/// From a sorted menu at the cursor. Empty when none was chosen, or when there is none to choose, which `noneToChoose`
/// says: an empty menu would wait in silence. With `noneChosen`, Enter off the list says that, and Esc "Desistiu...".
std::string chooseName(Runtime& runtime, const std::vector<std::string>& names, int width, Message noneToChoose,
                       std::optional<Message> noneChosen = std::nullopt) {
    if (names.empty()) {
        showAndSpeakMessage(runtime, noneToChoose, 1);
        return {};
    }
    runtime::PopupMenu menu(runtime, runtime.console.cursor(), width, Colour::Magenta);
    for (const auto& name : names)
        menu.addMenuItem({}, name);
    menu.sortMenuItems();
    // Without `noneChosen` a menu left without a choice ends with no message from here, and the
    // caller learns of it from the empty string.
    if (!menu.runPopupMenu() && noneChosen)
        showAndSpeakMessage(runtime, menu.wasGivenUp() ? Message::QZDESIST : *noneChosen, 1);
    return menu.menuChoiceText();
}

std::string chooseConfigurationName(Client& client) {
    // The menu gets the rest of the line as its width: from column 30 that is 79 - 30 = 49.
    auto name = chooseName(client, listConfigurations(client.storage), 79 - client.console.getCursorColumn(),
                           Message::QZCNFNAO);
    client.console.writeLine(name);
    return name;
}

/// Typed, or chosen after Up or Down. Empty when the user gives up.
std::string askConfigurationName(Client& client, Message question) {
    showAndSpeakMessage(client, question, 1);
    std::string name;
    const auto key = runtime::editField(client, name);
    client.console.writeLine();
    // Whatever was typed before Up or Down is dropped in favour of the menu's choice. The line is
    // ended first, so the menu opens below the field.
    if (key.isUpOrDown())
        return chooseConfigurationName(client);
    // Blanks alone count as giving up, the same as Esc.
    return std::string(key == Key::Esc ? "" : text::trim(name));
}

void saveConfigurationAs(Client& client) {
    const auto name = askConfigurationName(client, Message::QZNOMCNF);
    if (name.empty())
        return showAndSpeakMessage(client, Message::QZDESIST, 1);
    if (reportSettingsResult(client, saveConfiguration(client.storage, client.settings, name)))
        showAndSpeakMessage(client, Message::QZOK, 2);
    // Redrawn after a failure too: `saveConfiguration` puts the new name in force before it copies
    // the passwords, so an error in that last step still leaves a changed name.
    showConfigurationInCaption(client);
}

void removeConfiguration(Client& client) {
    const auto typedName = askConfigurationName(client, Message::QZCONFRM);
    if (typedName.empty())
        return showAndSpeakMessage(client, Message::QZDESIST, 1);
    // Looked up before the question, so that the user confirms the name as it is saved: typing
    // "casa" asks about "Casa".
    const auto found = findConfiguration(client.storage, typedName);
    if (!found)
        return showAndSpeakMessage(client, Message::QZCNFNAO, 2);
    const auto& name = *found;
    const auto question = [&] {
        showAndSpeakMessage(client, Message::QZCNFRMS);
        client.runtime.writeAndSpeak(name);
        client.console.write("? ");
    };
    // Only a clear Yes deletes; any other answer leaves the configuration as it was.
    if (askYesNo(client, question, Answer::No) != Answer::Yes)
        showAndSpeakMessage(client, Message::QZDESIST, 2);
    else if (reportSettingsResult(client, deleteConfiguration(client.storage, name)))
        showAndSpeakMessage(client, Message::QZOKRM, 2);
}

/// False, after "Desistiu...", when nothing was typed.
bool askRequiredLine(Runtime& runtime, Message question, std::string& answer) {
    showAndSpeakMessage(runtime, question, 1);
    // Trimmed before the test, so a line of blanks is taken as nothing typed.
    answer = text::trim(runtime::readLineSpoken(runtime));
    if (answer.empty())
        showAndSpeakMessage(runtime, Message::QZDESIST, 1);
    runtime.console.writeLine();
    return !answer.empty();
}

void createConfigurationFromProvider(Client& client) {
    auto& console = client.console;
    console.clearScreen();
    showAndSpeakMessage(client, Colour::Blue, Message::QZNOVCNF, 2);
    showAndSpeakMessage(client, Message::QZSETACO, 1);
    // Only the provider is known at this point; the user's name and address are filled in by the
    // questions below. Leaving the menu without a choice returns before any setting is touched.
    NewAccount account{.provider =
                           chooseName(client, listProviders(client.storage), 29, Message::QZERRLEI, Message::QZNENCOR)};
    if (account.provider.empty())
        return;
    clearScreenLines(console, console.getCursorRow() - 1, console.getCursorRow() - 1);
    client.runtime.writeLineAndSpeak(account.provider);

    // The order matters: the first empty answer ends the chain, so the template is applied only
    // with both answers in hand, and the thread mode changes only once that has succeeded.
    if (askRequiredLine(client, Message::QZNOME, account.userName) &&
        askRequiredLine(client, Message::QZSEUEML, account.address) &&
        reportSettingsResult(client, applyProviderTemplate(client.storage, client.settings, account)))
        client.subjectThreadMode = false; // The new account's letters are listed one by one.
    showConfigurationInCaption(client);
}

} // namespace

void runConfigurationMenu(Client& client) {
    const auto heading = [&] {
        showProgramTitle(client.console);
        showAndSpeakMessage(client, Colour::Red, Message::QZCONFIG, 1);
    };
    switch (askForOption(client, options, Colour::Red, heading).code()) {
    case 'N': return createConfigurationFromProvider(client);
    case 'C': return editSettingsForm(client);
    case 'G': return saveConfigurationAs(client);
    case 'R': return recoverConfiguration(client);
    case 'A': return removeConfiguration(client);
    case Key::Esc: return showStatusMessage(client, Message::QZDESIST);
    default: return showStatusMessage(client, Message::QZOPCINV);
    }
}

// An empty name leaves the current configuration alone. The caption is taken from the settings and
// not from the outcome, because a switch can report a password failure after the new name is
// already in force.
void recoverConfiguration(Client& client) {
    if (const auto name = askConfigurationName(client, Message::QZNOMCNF); !name.empty())
        reportSettingsResult(client, switchToConfiguration(client.storage, client.settings, name));
    showConfigurationInCaption(client);
}

void showConfigurationInCaption(Client& client) {
    client.console.setWindowTitle("QUELMAR " + client.settings.configurationName);
}

} // namespace quelmar::mail
