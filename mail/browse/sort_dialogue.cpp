/*
 * Lets the user pick an order for the letter list, and sorts by it. One table serves the whole
 * dialogue: its keys and texts make the menu and the help, and its sort keys lead to the
 * announcement. `chooseSortOrder` turns the pressed key into a row and hands the row's sort key to
 * `sortLetters`, which can also be called without the dialogue.
 */
#include "mail/browse/sort_dialogue.h"

#include "mail/browse/progress_beeps.h"
#include "mail/dialogue/menus.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

struct SortOrder {
    Key key;
    Message text;
    SortKey sortKey;
    // Empty for an order that is sorted without being announced.
    std::optional<Message> announcement;
};

/// By name is by the correspondent, who in outgoing letters is the recipient.
constexpr SortOrder sortOrders[] = {
    {'C', Message::QZAJOR01, SortKey::FileDate, {}},
    {'E', Message::QZAJOR02, SortKey::Date, Message::QZORDLIE},
    {'A', Message::QZAJOR03, SortKey::Subject, Message::QZORDASS},
    {'N', Message::QZAJOR04, SortKey::From, Message::QZORDNOM},
    {'T', Message::QZAJOR05, SortKey::Size, Message::QZORDTAM},
};

void speakSortHelp(Browse& browse) {
    browse.showHeader();
    // A key already waiting skips the heading, but the orders are still listed.
    if (!browse.client.console.isKeyWaiting())
        showAndSpeakMessage(browse, Colour::Blue, Message::QZAJOR00, 2);
    for (const auto& order : sortOrders)
        showAndSpeakMessage(browse, order.text, 1);
    lingerOnHelp(browse);
}

Key askSortOrder(Browse& browse) {
    // The help is the loop's step, so it follows any special key that isn't up or down, and then
    // the question is asked again.
    for (Runtime& runtime = browse;; speakSortHelp(browse)) {
        browse.showHeader();
        runtime.console.write("\n\n");
        showAndSpeakMessage(runtime, Message::QZQUATOR, 1);
        showAndSpeakMessage(runtime, Message::QZF1AJUD);
        const auto key = runtime.readKeyPair();
        runtime.console.writeLine();
        // A menu left without a choice gives a space, which no row has, so the caller reports an
        // invalid option.
        if (key.isUpOrDown())
            return chooseByMenu(runtime, commandMenuBox(runtime.console, 50), menuOptionsOf(sortOrders)).value_or(' ');
        if (!key.isSpecial())
            return key.upperCased();
    }
}

} // namespace

void sortLetters(Browse& browse, SortKey key) {
    const auto* order = std::ranges::find(sortOrders, key, &SortOrder::sortKey);
    if (order != std::end(sortOrders) && order->announcement && browse.letters.size() > 1)
        showStatusMessage(browse, *order->announcement);
    // Changed only after the search in the table, which has no row for `SortKey::To` and would
    // give no announcement for it.
    if (key == SortKey::From && !browse.isOfReceived())
        key = SortKey::To;
    if (const auto sorted = browse.letters.sortLetters(key, progressBeeps(browse)); !sorted)
        showStatusMessage(browse, messageFor(sorted.error()));
}

void chooseSortOrder(Browse& browse) {
    const auto key = askSortOrder(browse);
    if (const auto* order = std::ranges::find(sortOrders, key, &SortOrder::key); order != std::end(sortOrders))
        sortLetters(browse, order->sortKey);
    else
        showAndSpeakMessage(browse, key == Key::Esc ? Message::QZDESIST : Message::QZOPCINV, 2);
    // The browse restarts even when no order was chosen; waiting first lets the message be heard
    // to its end.
    browse.client.speech.waitWhileSpeaking();
    browse.restart();
}

} // namespace quelmar::mail
