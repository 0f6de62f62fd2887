#include "mail/main_menu/letter_totals.h"

#include "mail/dialogue/speaking.h"
#include "mail/send/send_letters.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

struct Total {
    LetterKind kind;
    Message upToTwo[3];
    Message afterNumber;
};

constexpr Total totals[] = {
    {LetterKind::Prepared, {Message::QZNENPRP, Message::QZUMAPRP, Message::QZDUAPRP}, Message::QZPRP},
    {LetterKind::Unread, {Message::QZNENNLI, Message::QZUMANLI, Message::QZDUANLI}, Message::QZNAOLID},
    {LetterKind::Read, {Message::QZNENLID, Message::QZUMALID, Message::QZDUALID}, Message::QZLID},
    {LetterKind::Received, {Message::QZNENREC, Message::QZUMAREC, Message::QZDUAREC}, Message::QZREC},
    {LetterKind::Transmitted, {Message::QZNENENV, Message::QZUMAENV, Message::QZDUAENV}, Message::QZENV},
};

void speakTotal(Client& client, const Total& total, int count) {
    client.console.write(" ");
    if (count > 2)
        client.runtime.writeAndSpeakInt(count);
    showAndSpeakMessage(client, count > 2 ? total.afterNumber : total.upToTwo[count]);
}

} // namespace

void speakLetterTotal(Client& client, LetterKind kind) {
    speakTotal(client, *std::ranges::find(totals, kind, &Total::kind), client.countLetters(kind));
}

void speakLetterTotals(Client& client) {
    // The prepared letters that T would send: another configuration's wait for it.
    for (const auto& total : totals)
        speakTotal(client, total,
                   total.kind == LetterKind::Prepared ? countLettersToSend(client) : client.countLetters(total.kind));
    client.console.writeLine();
}

void announceWaitingLetters(Runtime& runtime, int count) {
    if (const ColourScope magenta(runtime.console, Colour::Magenta); count == 1) {
        showAndSpeakMessage(runtime, Message::QZEXTCA3);
    } else if (count > 1) {
        showAndSpeakMessage(runtime, Message::QZEXTCA1);
        runtime.writeAndSpeakInt(count);
        runtime.console.write(" ");
        showAndSpeakMessage(runtime, Message::QZEXTCA2);
    }
    runtime.console.write("\n\n");
}

} // namespace quelmar::mail
