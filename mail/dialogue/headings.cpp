/*
 * Draws the tops of the screens from full-width coloured bars. `centerLine80` makes the 80
 * characters, `showCentred` colours them, and the headers stack such bars after clearing the
 * screen. Their order is the layout: a full bar carries the cursor to the next row, so a bar of
 * another length would shift what follows.
 */
#include "mail/dialogue/headings.h"

#include "mail/compose/address_list.h"
#include "runtime/widgets/drawing.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

Message titleOf(LetterKind kind) {
    switch (kind) {
    case LetterKind::Unread: return Message::QZFORENA;
    case LetterKind::Read: return Message::QZFORELI;
    case LetterKind::Prepared: return Message::QZFOCAPR;
    case LetterKind::Transmitted: return Message::QZFOCATA;
    case LetterKind::Received: break;
    }
    // `Received` leaves the switch to get its title here.
    return Message::QZFORETO;
}

void showCountedTitle(runtime::Console& console, Message title, std::size_t count, Message unit) {
    console.clearScreen();
    showCentred(console, Colour::Magenta,
                text::concat(getMessageText(title), " - ", std::to_string(count), " ", getMessageText(unit)));
}

} // namespace

std::string centerLine80(std::string_view text) {
    constexpr std::size_t width = runtime::screenColumns;
    text = text::trimSpaces(text);
    // Nothing is cut here, so a longer text runs on into the next row.
    if (text.size() >= width)
        return std::string(text);
    // 11 characters get (80 - 11) / 2 = 34 spaces before them, and the padding to 80 adds 35
    // after.
    return text::padOrCut(std::string((width - text.size()) / 2, ' ').append(text), width);
}

void showCentred(runtime::Console& console, Colour background, std::string_view text) {
    const ColourScope colour(console, background);
    console.write(centerLine80(text));
}

void showProgramTitle(runtime::Console& console) {
    console.clearScreen();
    console.setTextAttribute({Colour::White, Colour::Blue});
    console.write(getMessageText(Message::QZINIC), programVersion);
    // Black returns before the line breaks, which keeps the blue to the title; the text stays
    // white.
    console.setBackgroundColor(Colour::Black);
    console.write("\n\n");
}

void showFolderHeader(runtime::Console& console, LetterKind kind, std::size_t letterCount) {
    console.setBackgroundColor(Colour::Black);
    // No letters at all take the singular too: only 2 or more are plural.
    showCountedTitle(console, titleOf(kind), letterCount, letterCount > 1 ? Message::QZCARTAS : Message::QZCARTA);
    console.writeLine(centerLine80(getMessageText(Message::QZUSESET)));
}

void showPartsHeader(runtime::Console& console, LetterKind kind, std::size_t letterCount, const TCarta& letter,
                     std::size_t partCount) {
    showFolderHeader(console, kind, letterCount);
    // Sender and subject are held to a row each, so long ones don't push the parts down.
    for (const auto& field : {showAddresses(letter.from), letter.subject}) {
        runtime::writeWithinRow(console, field);
        console.writeLine();
    }
    showCentred(console, Colour::Magenta, getMessageText(Message::QZFOPACA));
    console.write("\n\n", getMessageText(Message::QZNARQM), std::to_string(partCount), "\n\n");
    showCentred(console, Colour::Magenta, getMessageText(Message::QZQPARTE));
    console.writeLine();
}

void showAddressListHeader(runtime::Console& console, Message title, std::size_t count, Message unit,
                           std::string_view columns) {
    showCountedTitle(console, title, count, unit);
    console.setTextColor(Colour::Cyan);
    console.write("\n\n", columns);
    console.setTextColor(Colour::LightGrey);
    // The list's rows start here, whatever the length of `columns`.
    console.moveCursorTo(1, 5);
}

} // namespace quelmar::mail
