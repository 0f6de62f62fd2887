/*
 * Maps a key to a command by one table, which also feeds the F9 menu and the spoken help. A key is
 * looked up together with the kind of browse, so the same key can run different functions for
 * received, prepared and transmitted letters. Commands that touch letter files first wait for an
 * editor that may have one open. The row then decides how the user is brought back to the current
 * letter: by the list, by a recall, or not at all.
 */
#include "mail/browse/browse_commands.h"

#include "mail/address_book/address_book_menu.h"
#include "mail/browse/append_letters.h"
#include "mail/browse/associate_nickname.h"
#include "mail/browse/copy_letters.h"
#include "mail/browse/copy_menu.h"
#include "mail/browse/delete_letters.h"
#include "mail/browse/letter_commands.h"
#include "mail/browse/letter_facts.h"
#include "mail/browse/navigation.h"
#include "mail/browse/search_dialogue.h"
#include "mail/browse/sort_dialogue.h"
#include "mail/compose/compose.h"
#include "mail/dialogue/list_commands.h"
#include "mail/dialogue/menus.h"
#include "mail/main_menu/switches.h"
#include "mail/send/send_letters.h"
#include "mail/store/letter_copies.h"
#include "runtime/widgets/screen_review.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

/// A set of kinds of browse.
enum Kinds : unsigned {
    // Each kind has a bit of its own, so sets combine with |: Outgoing is 2 | 4 = 6 and All is 1 |
    // 6 = 7. None matches no browse, which keeps a row's text out of the help.
    None = 0,
    Received = 1,
    Prepared = 2,
    Transmitted = 4,
    Outgoing = Prepared | Transmitted,
    All = Received | Outgoing,
};

// Every browse of received letters counts as Received, whether it lists all of them or a part. Of
// the others, whatever isn't Prepared counts as Transmitted: there, Outgoing gives 6 & 4 = 4,
// which is included, and Received gives 1 & 4 = 0, which isn't.
bool includes(Kinds kinds, const Browse& browse) {
    if (browse.isOfReceived())
        return (kinds & Received) != 0;
    return (kinds & (browse.kind.letters == LetterKind::Prepared ? Prepared : Transmitted)) != 0;
}

/// How the user is reminded of the current letter after a command.
enum class Then {
    Line,   ///< the list speaks its line
    Recall, ///< its correspondent and subject are written and spoken
    // neither of these is done
    Quiet,
};

// A row of the table. One without a text can still be typed, but appears in neither the menu nor
// the help.
struct BrowseCommand {
    Key key;
    Kinds kinds;
    // A plain function pointer, so a lambda in the table can't capture anything. Commands that
    // need a fixed argument get it from a template parameter or from the lambda's body.
    void (*run)(Browse&);
    Then then = Then::Line;
    std::optional<Message> text = {}; ///< of its row in the menu
    Kinds helpedIn = None;            ///< where the help speaks that text too
};

// Declared ahead because the table names it and its body reads the table.
void speakBrowseHelp(Browse& browse);

// Also serves as a sign: usesLetterFiles compares with it, so a refused key doesn't wait for an
// editor.
void refuse(Browse& browse) {
    showStatusMessage(browse, Message::QZOPVINV);
}

template <ComposeKind Kind>
void compose(Browse& browse) {
    composeLetter(browse.client, Kind, browse.letters, browse.current(), browse.kind.letters);
}

template <int Number>
void presetFilter(Browse& browse) {
    applyPresetFilter(browse, Number);
}

template <int Level>
void speed(Browse& browse) {
    changeSpeed(browse.client, Level);
}

/// A command that the main menu has too.
template <void (*Run)(Client&)>
void shared(Browse& browse) {
    Run(browse.client);
}

// The menu and the help keep this order.
constexpr BrowseCommand browseCommands[] = {
    {'L', All, readAsText, Then::Recall, Message::QZAJFL02, All},
    {'R', Received, compose<ComposeKind::ReplyToSender>, Then::Recall, Message::QZAJFL5B, All},
    {'E', Received, compose<ComposeKind::Reply>, Then::Recall, Message::QZAJFL5E},
    {Key::CtrlE, Received, compose<ComposeKind::ForwardQuoted>, Then::Recall, Message::QZAJFL5C, All},
    {Key::CtrlR, Received, compose<ComposeKind::ForwardAttached>, Then::Recall, Message::QZAJFL5D},
    {'E', Prepared, compose<ComposeKind::EditPrepared>, Then::Recall, Message::QZAJFL5F, All},
    {'S', Received, associateNickname, Then::Recall, Message::QZAJFL09, All},
    {'S', Outgoing, associateNickname, Then::Recall, Message::QZAJFL9A, All},
    {'A', All, [](Browse& b) { deleteLetters(b, Deletion::Recycle); }, Then::Recall, Message::QZAJFL04, All},
    {'I', All, speakLetterInfo, Then::Recall, Message::QZAJFL03, Outgoing},
    {'C', All, runCopyLetterMenu, Then::Recall, Message::QZAJFL06, All},
    {'T', Received, shared<sendLetters>, Then::Recall, Message::QZAJFL08, All},
    {'T', Prepared, sendListedLetters, Then::Recall, Message::QZAJFL08},
    {'T', Transmitted, shared<sendLetters>, Then::Recall, Message::QZAJFL08},
    {'R', Transmitted, resendLetters, Then::Recall, Message::QZAJFL8A},
    {'O', All, editLetterFile, Then::Recall, Message::QZAJFL12, Outgoing},
    {'Q', All, [](Browse& b) { speakItemCount(b, b.pickList(), false); }, Then::Line, Message::QZAJFL13},
    {Key::CtrlQ, All, [](Browse& b) { speakItemCount(b, b.pickList(), true); }, Then::Line, Message::QZAJFL29},
    {'D', All, speakLetterSizeAndDate, Then::Line, Message::QZAJFL15},
    {Key::CtrlD, All, speakTotalSize, Then::Line, Message::QZAJFL28},
    {'N', All, speakFileName, Then::Line, Message::QZAJFL16},
    {Key::CtrlG, All, findLetterByFileName, Then::Line, Message::QZAJFL20},
    {Key::CtrlN, All, speakLetterNumber, Then::Line, Message::QZAJFL17},
    {'G', All, askLetterNumber, Then::Line, Message::QZAJFL19},
    {'M', Received, toggleReadMark, Then::Quiet, Message::QZAJFL18},
    {Key::CtrlT, Received, toggleAllReadMarks, Then::Line, Message::QZAJFL25},
    {'W', All, shared<runAddressBookMenu>, Then::Line, Message::QZAJFL24},
    {'F', All, [](Browse& b) { speakSenderAndRecipient(b, Manner::Usual); }, Then::Quiet, Message::QZAJFL26},
    {Key::CtrlF, All, [](Browse& b) { speakRecipientAndNumber(b, Manner::Usual); }, Then::Quiet, Message::QZAJFL27},
    {'H', All, switchBrowseKind, Then::Recall, Message::QZAJFL31},
    {Key::F3, All, chooseSortOrder, Then::Line, Message::QZAJFL32},
    {Key::F5, All, [](Browse& b) { searchLetters(b, Keep::Matching); }, Then::Line, Message::QZAJFL10},
    {Key::F6, All, [](Browse& b) { searchLetters(b, Keep::NotMatching); }, Then::Line, Message::QZAJFL30},
    {Key::Esc, All, endBrowse, Then::Quiet, Message::QZAJFL07, All},

    {Key::Enter, All, readAsText, Then::Recall},
    {Key::CtrlL, All, readByType, Then::Recall},
    {Key::CtrlEnter, All, readByType, Then::Recall},
    {'P', All, listLetterHeader, Then::Recall},
    {Key::CtrlA, All, [](Browse& b) { deleteLetters(b, Deletion::Erase); }, Then::Recall},
    {'B', All, [](Browse& b) { offerToRemoveAllLetters(b, trashFolder); }, Then::Recall},
    {Key::CtrlB, All, [](Browse& b) { offerToRemoveAllLetters(b, recyclerFolder); }},
    {'Z', All, appendLettersToFile},
    {Key::CtrlZ, All, appendAllLettersToFile},
    {Key::CtrlW, All, appendLettersWithSenderLines},
    {'V', Received, toggleReadMark, Then::Quiet},
    {Key::CtrlV, Received, toggleAllReadMarks},
    {Key::CtrlP, All, enterThreadMode},

    {Key::CtrlF5, All, presetFilter<1>},
    {Key::CtrlF6, All, presetFilter<2>},
    {Key::CtrlF7, All, presetFilter<3>},
    {Key::CtrlF9, All, presetFilter<4>},
    {Key::F12, All, presetFilter<5>},
    {Key::F7, All, presetFilter<6>},
    {Key::CtrlF12, All, presetFilter<7>},

    {'\\', All, [](Browse& b) { speakSenderAndRecipient(b, Manner::Exchanged); }},
    {Key::CtrlBackslash, All, [](Browse& b) { speakRecipientAndNumber(b, Manner::Exchanged); }},
    {Key::Left, All, speakRecipientAndSubject, Then::Quiet},
    {Key::Right, All, speakSubjectAndFileName, Then::Quiet},
    {Key::Tab, All, [](Browse& b) { b.client.speech.spellText(b.client.settings.configurationName); }},
    {Key::F8, All, [](Browse& b) { b.client.speech.speakTime(); }, Then::Quiet},
    {Key::CtrlF8, All, [](Browse& b) { b.client.speech.speakDate(); }, Then::Quiet},
    {'.', All, [](Browse& b) { runtime::reviewScreen(b); }},
    {Key::F1, All, speakBrowseHelp},

    {Key::F11, All, shared<toggleOriginalText>},
    {Key::CtrlF1, All, speed<3>},
    {Key::CtrlF2, All, speed<4>},
    {Key::CtrlF3, All, speed<5>},
    {Key::CtrlF4, All, shared<askForSpeed>},
    {Key::CtrlX, All, shared<leaveAtOnce>},
    {'X', All, [](Browse&) {}, Then::Quiet},
    {'^', All, refuse},
    {'_', All, refuse},
    {'`', All, refuse},
};

void speakBrowseHelp(Browse& browse) {
    auto& console = browse.client.console;
    browse.showHeader();
    // With a key already waiting, the heading is left out.
    if (!console.isKeyWaiting())
        showAndSpeakMessage(browse, Colour::Blue, Message::QZAJFL01, 2);
    for (const auto& command : browseCommands)
        if (command.text && includes(command.kinds, browse) && includes(command.helpedIn, browse))
            showAndSpeakMessage(browse, *command.text, 1);
    console.writeLine();
    showAndSpeakMessage(browse, Message::QZATCLF9, 1);
    lingerOnHelp(browse);
}

// The chosen row's key is returned as if it had been typed, and goes through the same lookup.
// Leaving the menu gives Key::None, which no row has, so nothing is run and the list speaks its
// line again.
Key chooseBrowseKeyByArrows(Browse& browse) {
    std::vector<MenuOption> options;
    for (const auto& command : browseCommands)
        if (command.text && includes(command.kinds, browse))
            options.push_back({command.key, *command.text});
    return chooseByMenu(browse, commandMenuBox(browse.client.console, 50), options).value_or(Key::None);
}

/// A key that has a use only in other kinds of browse is refused. Any other does nothing.
BrowseCommand findCommand(const Browse& browse, Key key) {
    // What an unknown key gets: a command that does nothing, after which the list speaks the line.
    BrowseCommand found{key, All, [](Browse&) {}};
    for (const auto& command : browseCommands) {
        if (command.key == key && includes(command.kinds, browse))
            return command;
        // The search goes on, as a later row may fit. In a transmitted browse, R first meets the
        // row for received letters and then finds resendLetters. E meets two rows there, neither
        // of which fits, and stays refused.
        if (command.key == key)
            found = {key, All, refuse, command.then};
    }
    return found;
}

/// Those that read the letters' text, copy them or may rename, rewrite or remove their files, which must wait for an
/// editor that has one open.
bool usesLetterFiles(const BrowseCommand& command) {
    // Kept by key, apart from the table: a new row whose command works on letter files needs its
    // key here too. A key listed here waits in each kind of browse that doesn't refuse it.
    constexpr Key keys[] = {Key::Enter, 'L', Key::CtrlL, Key::CtrlEnter, 'M',       'V', Key::CtrlT, Key::CtrlV,
                            'A',        'B', Key::CtrlA, Key::CtrlB,     'C',       'T', 'R',        'O',
                            'E',        'P', 'Z',        Key::CtrlZ,     Key::CtrlW};
    return command.run != refuse && std::ranges::find(keys, command.key) != std::end(keys);
}

} // namespace

// F9 is turned into the chosen key first, so that the menu's commands meet the same checks as
// typed ones.
bool runBrowseCommand(Browse& browse, Key key) {
    const auto command = findCommand(browse, key == Key::F9 ? chooseBrowseKeyByArrows(browse) : key);
    // If the wait is given up, the command is not run, and the list speaks the current line again.
    if (usesLetterFiles(command) && !waitForLetterInEditor(browse)) {
        showStatusMessage(browse, Message::QZDESIST);
        return true;
    }
    command.run(browse);
    // The command may have ended the browse or emptied the list, and then there is no current
    // letter to recall.
    if (command.then == Then::Recall && !browse.hasEnded() && !browse.letters.empty())
        recallCurrentLetter(browse);
    // After Recall the letter has been spoken already, so the list must not speak it a second
    // time.
    return command.then == Then::Line;
}

} // namespace quelmar::mail
