#include "mail/reading/parts_browser.h"

#include "mail/dialogue/headings.h"
#include "mail/dialogue/list_commands.h"
#include "mail/dialogue/menus.h"
#include "mail/dialogue/questions.h"
#include "mail/mime/subjects.h"
#include "mail/reading/header_items.h"
#include "mail/reading/open_part.h"
#include "mail/reading/save_parts.h"
#include "mail/reading/show_part.h"
#include "platform/path.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

constexpr runtime::Area listArea{1, 6, 80, 17};

struct PartsBrowser {
    explicit PartsBrowser(Reading& opened) : reading(opened), client(opened.client), list(client, listArea) {}

    TEstrutura& current() { return *listed[list.settleOnItem()]; }

    void note(Shown outcome) {
        if (shown != Shown::Yes && outcome != Shown::NoFault)
            shown = outcome;
    }

    Reading& reading;
    Client& client;
    runtime::PickList list;
    std::vector<TEstrutura*> listed; ///< the leaves that are not removed, one for each item
    bool forceSaveLetter = false;
    Shown shown = Shown::NoFault;
};

runtime::PickItem describePart(const TEstrutura& leaf, std::size_t position) {
    using text::padOrCut;
    const auto type = orUndefined(getPartTypeText(leaf));
    const auto name = platform::displayName(getPartFileName(leaf));
    return {.screenText = text::concat(padOrCut(std::to_string(position), 5), padOrCut(leaf.partNumber, 10),
                                       padOrCut(type, 20), padOrCut(name, 39)),
            .spokenText =
                text::concat(leaf.partNumber, " ", padOrCut(name, std::max<std::size_t>(name.size(), 54)), " ", type),
            .marked = leaf.selected};
}

void fillPartsList(PartsBrowser& browser) {
    const auto current = browser.list.settleOnItem();
    browser.list.resetPickItems();
    browser.listed.clear();
    std::size_t position = 0;
    for (auto* leaf : browser.reading.letter.leafParts()) {
        ++position;
        if (leaf->removed)
            continue;
        const auto item = describePart(*leaf, position);
        browser.list.addPickItemEx(item.screenText, item.marked, item.spokenText);
        browser.listed.push_back(leaf);
    }
    browser.list.moveTo(current);
}

void readPart(PartsBrowser& browser) {
    browser.note(showPart(browser.reading, browser.current(), false));
}

void readPartInEditor(PartsBrowser& browser) {
    browser.note(showTextPart(browser.reading, browser.current(), true));
}

void saveParts(PartsBrowser& browser) {
    browser.note(saveSelectedParts(browser.reading, browser.current()));
}

void runPart(PartsBrowser& browser) {
    browser.note(openNonTextPart(browser.reading, browser.current(), true));
}

void listHeader(PartsBrowser& browser) {
    if (auto& leaf = browser.current(); leaf.part)
        browsePartHeaderItems(browser.client, leaf);
    else
        browseLetterHeaderItems(browser.client, leaf);
    fillPartsList(browser);
}

void speakDetail(Client& client, std::string_view detail) {
    if (detail.empty())
        speakMessage(client, Message::QZNAODEF);
    else
        client.speech.speakText(detail);
    client.console.delayMs(20);
}

void speakPartFileName(PartsBrowser& browser) {
    const auto& leaf = browser.current();
    speakDetail(browser.client, platform::displayName(leaf.part ? leaf.part->fileName : leaf.letter->nameParameter));
}

void speakPartType(PartsBrowser& browser) {
    speakDetail(browser.client, getPartTypeText(browser.current()));
}

void speakSubject(PartsBrowser& browser) {
    speakMessage(browser.client, Message::QZASSUNT);
    browser.client.speech.speakText(normaliseSubject(browser.reading.fields().subject));
}

void deleteOnePart(PartsBrowser& browser) {
    auto& client = browser.client;
    const auto question = [&] {
        showStatusMessage(client, Message::QZDEAPPA);
        client.speech.speakText(browser.list.getPickItem(browser.list.settleOnItem()).spokenText);
    };
    if (askYesNo(client, question) != Answer::Yes)
        return showStatusMessage(client, Message::QZDESIST);
    browser.current().removed = true;
    fillPartsList(browser);
    showStatusMessage(client, Message::QZPARAPA);
}

void deleteParts(PartsBrowser& browser) {
    const auto ofMarked =
        browser.list.countMarkedItems() > 0 ? askYesNo(browser.client, Message::QZDEAPSE) : Answer::No;
    if (ofMarked == Answer::No)
        return deleteOnePart(browser);
    if (ofMarked == Answer::Cancel)
        return showStatusMessage(browser.client, Message::QZDESIST);
    for (auto* leaf : browser.listed)
        leaf->removed = leaf->selected;
    fillPartsList(browser);
    showStatusMessage(browser.client, Message::QZPASAPS);
}

void refuseKey(PartsBrowser& browser) {
    showStatusMessage(browser.client, Message::QZOPVINV);
}

void doNothing(PartsBrowser&) {}

void showPartsHelp(PartsBrowser& browser);

/// What follows a command.
enum class Then {
    Ask,       ///< "Qual a parte desejada?", and the current item
    SpeakItem, ///< only the item
    KeepQuiet, ///< the command has just spoken
    Leave,
};

struct PartCommand {
    Key key;
    std::optional<Message> text; ///< in the menu; the help tells the first `helpRows` of them
    void (*run)(PartsBrowser&);
    Then then;
};

constexpr std::size_t helpRows = 6;

// clang-format off
constexpr PartCommand partCommands[] = {
    {'L',         Message::QZAJFP02, readPart,                                                          Then::Ask},
    {'E',         Message::QZAJFP03, readPartInEditor,                                                  Then::Ask},
    {'G',         Message::QZAJFP04, saveParts,                                                         Then::Ask},
    {Key::Left,   Message::QZAJFP05, speakPartFileName,                                                 Then::KeepQuiet},
    {Key::Right,  Message::QZAJFP06, speakPartType,                                                     Then::KeepQuiet},
    {'A',         Message::QZAJFP07, deleteParts,                                                       Then::Ask},
    {'Q',         Message::QZAJFP08, [](PartsBrowser& b) { speakItemCount(b.client, b.list, false); },  Then::KeepQuiet},
    {Key::CtrlQ,  Message::QZAJFP09, [](PartsBrowser& b) { speakItemCount(b.client, b.list, true); },   Then::KeepQuiet},
    {'S',         Message::QZAJFP10, speakSubject,                                                      Then::KeepQuiet},
    {' ',         Message::QZAJFP11, refuseKey,                                                         Then::SpeakItem},
    {'*',         Message::QZAJFP12, [](PartsBrowser& b) { b.list.setAllPickMarks(true); },             Then::SpeakItem},
    {'/',         Message::QZAJFP13, [](PartsBrowser& b) { b.list.setAllPickMarks(false); },            Then::SpeakItem},
    {'P',         Message::QZAJFP14, listHeader,                                                        Then::Ask},
    {Key::CtrlF,  Message::QZAJFP15, [](PartsBrowser& b) { b.forceSaveLetter = true; },                 Then::Leave},
    {Key::Esc,    Message::QZAJFP17, doNothing,                                                         Then::Leave},
    {Key::Enter,  {},                readPart,                                                          Then::Ask},
    {'X',         {},                runPart,                                                           Then::SpeakItem},
    {Key::F1,     {},                showPartsHelp,                                                     Then::SpeakItem},
    {Key::F7,     {},                deleteParts,                                                       Then::SpeakItem},
    {Key::F8,     {},                [](PartsBrowser& b) { b.client.speech.speakTime(); },              Then::KeepQuiet},
    {Key::CtrlF8, {},                [](PartsBrowser& b) { b.client.speech.speakDate(); },              Then::KeepQuiet},
};
// clang-format on

void showPartsHelp(PartsBrowser& browser) {
    auto& console = browser.client.console;
    const auto tell = [&](Message line, int lineBreaks) {
        if (!console.isKeyWaiting())
            showAndSpeakMessage(browser.client, Colour::Blue, line, lineBreaks);
    };
    clearScreenLines(console, listArea.top);
    tell(Message::QZAJFP01, 2);
    for (std::size_t row = 0; row < helpRows; ++row)
        tell(*partCommands[row].text, row + 1 < helpRows ? 1 : 2);
    tell(Message::QZATCLF9, 0);
    browser.client.runtime.readKeyAndStopSpeech();
}

std::optional<Key> partsMenu(Runtime& runtime) {
    std::vector<MenuOption> options;
    for (const auto& command : partCommands)
        if (command.text)
            options.push_back({command.key, *command.text});
    return chooseByMenu(runtime, commandMenuBox(runtime.console, 50), options);
}

Key readCommandKey(PartsBrowser& browser, bool speaksItem) {
    auto& list = browser.list;
    const auto key = list.runPickList(speaksItem).upperCased();
    list.settleOnItem();
    for (std::size_t index = 0; index < browser.listed.size(); ++index)
        browser.listed[index]->selected = list.getPickItem(index).marked;
    return key == Key::F9 ? partsMenu(browser.client).value_or(key) : key;
}

Then runCommand(PartsBrowser& browser, Key key) {
    browser.client.console.moveCursorTo(1, listArea.bottom + 2); // An answer is echoed at the cursor.
    if (const auto* command = std::ranges::find(partCommands, key, &PartCommand::key);
        command != std::end(partCommands)) {
        command->run(browser);
        return command->then;
    }
    if (!key.isSpecial())
        refuseKey(browser);
    return Then::SpeakItem;
}

void showHeader(const PartsBrowser& browser) {
    const auto& reading = browser.reading;
    showPartsHeader(browser.client.console, reading.kind, reading.letterCount, reading.fields(), browser.listed.size());
}

} // namespace

BrowsedParts browseParts(Reading& reading) {
    auto& client = reading.client;
    PartsBrowser browser(reading);
    browser.list.setPickHighlight(1, 35, Colour::Cyan);
    fillPartsList(browser);
    showHeader(browser);
    speakMessage(client, Message::QZNARQM);
    client.speech.speakText(std::to_string(browser.listed.size()));

    for (auto then = Then::Ask; then != Then::Leave;) {
        if (then == Then::Ask)
            speakMessage(client, Message::QZQPARTE);
        showHeader(browser);
        then = runCommand(browser, readCommandKey(browser, then != Then::KeepQuiet));
        if (browser.listed.empty()) {
            showStatusMessage(client, Message::QZDESIST);
            return {Changes::None, browser.shown};
        }
    }
    const bool isAnyRemoved = browser.listed.size() < reading.letter.leafParts().size();
    return {isAnyRemoved || browser.forceSaveLetter ? Changes::ToBeSaved : Changes::None, browser.shown};
}

} // namespace quelmar::mail
