/*
 * Tells facts of the current letter, or of the whole list, by voice and in part on the screen. The
 * facts come from the list's entries, and addresses and dates are put into a form for the ear
 * first. The commands about a letter need a current one before they are called;
 * `recallCurrentLetter` is the one that checks for it.
 */
#include "mail/browse/letter_facts.h"

#include "mail/compose/address_list.h"
#include "mail/mime/addresses.h"
#include "mail/mime/header_date.h"
#include "mail/store/file_facts.h"
#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

void speakIfHasAttachments(Browse& browse) {
    // The sign is a boundary in the list's entry; the parts themselves are not looked at.
    if (!browse.letters[browse.current()].boundary.empty())
        showStatusMessage(browse, Message::QZTEMATT);
}

void speakFileDate(runtime::Speech& speech, std::string_view weekday, platform::Timestamp moment) {
    speech.speakText(text::concat(weekday, " ", formatFileDate(moment), " ", formatFileTime(moment)));
}

void tellAddress(Client& client, Manner manner, std::string_view label, std::string_view address) {
    client.runtime.writeAndSpeak(label);
    client.console.writeLine(address);
    // Spells when the user's choice and the manner agree: spelling chosen and Usual, or not chosen
    // and Exchanged. With spelling chosen, Exchanged speaks the address.
    if (client.spellAddresses == (manner == Manner::Usual))
        client.speech.spellText(address);
    else
        client.speech.speakText(address);
}

/// A letter delivered here is told by its first recipient.
std::string recipientOf(const TCarta& letter) {
    if (text::isBlank(letter.to))
        return letter.bcc;
    const auto recipients = splitAddresses(letter.to);
    // With two recipients, a filled `deliveredTo` gives the first alone, and a blank one gives
    // both. The test for an empty list keeps `front` from being called on nothing.
    if (text::isBlank(letter.deliveredTo) || recipients.empty())
        return showAddresses(letter.to);
    return showEntry(recipients.front());
}

} // namespace

void recallCurrentLetter(Browse& browse) {
    if (!browse.hasCurrent())
        return showStatusMessage(browse, Message::QZCNTFOL);
    Runtime& runtime = browse;
    const auto& letter = browse.currentLetter();
    runtime.writeLineAndSpeak(shortCorrespondent(browse.correspondentOf(letter)));
    runtime.writeLineAndSpeak(letter.subject);
}

void speakLetterInfo(Browse& browse) {
    Runtime& runtime = browse;
    const auto& letter = browse.currentLetter();
    runtime.speech.speakText(browse.client.settings.configurationName);
    clearScreenLines(runtime.console, 18);
    showAndSpeakMessage(runtime, Colour::Red, Message::QZASSUNT, 1);
    runtime.writeLineAndSpeak(letter.subject);
    speakIfHasAttachments(browse);
    showAndSpeakMessage(runtime, Colour::Red, Message::QZENVPOR, 1);
    runtime.writeLineAndSpeak(showAddresses(letter.from));

    // The first facts are heard to the end before the next clearing and the dates.
    runtime.speech.waitWhileSpeaking();
    clearScreenLines(runtime.console, 22);
    showAndSpeakMessage(runtime, Colour::Red, Message::QZDATENV);
    runtime.writeLineAndSpeak(formatHeaderDate(letter.date, DateForm::Long));
    showAndSpeakMessage(runtime, Colour::Red, Message::QZDATCHE, 1);
    // Only the label of this date is on the screen, as `speakFileDate` writes nothing.
    speakFileDate(runtime.speech, getWeekdayName(letter.fileDate), letter.fileDate);
    showAndSpeakMessage(runtime, Colour::Red, Message::QZARQUIV);
    runtime.writeLineAndSpeak(platform::displayName(letter.fileName));
}

void speakLetterNumber(Browse& browse) {
    // Indexes start at 0 and the spoken numbers at 1, so index 0 is heard as 1.
    browse.client.speech.speakText(std::to_string(browse.current() + 1));
}

void speakFileName(Browse& browse) {
    browse.client.speech.speakText(platform::displayName(browse.currentFileName()));
}

void speakLetterSizeAndDate(Browse& browse) {
    const auto& letter = *browse.letters[browse.current()].letter;
    showAndSpeakMessage(browse, Message::QZTAMAN);
    showAndSpeakSize(browse, letter.fileSize);
    speakFileDate(browse.client.speech, getUnaccentedWeekdayName(letter.fileDate), letter.fileDate);
}

void speakTotalSize(Browse& browse) {
    Runtime& runtime = browse;
    clearScreenLines(runtime.console, 23);
    // Holds to the end of the function, so that both the label and the size come in red.
    const ColourScope red(runtime.console, Colour::Red);
    showAndSpeakMessage(runtime, Message::QZTAMAN);
    runtime.console.write("  ");
    runtime.writeAndSpeak(" total ");
    showAndSpeakSize(runtime, browse.letters.totalSize());
}

void speakRecipientAndSubject(Browse& browse) {
    Runtime& runtime = browse;
    const auto& letter = browse.currentLetter();
    speakLetterNumber(browse);
    runtime.writeAndSpeak(" Para ");
    // This is the short form of `to` as it stands; `recipientOf`, with its choice among fields,
    // serves the two commands that take a manner.
    runtime.writeLineAndSpeak(shortCorrespondent(letter.to));
    runtime.writeLineAndSpeak(letter.subject);
    speakIfHasAttachments(browse);
}

void speakSubjectAndFileName(Browse& browse) {
    browse.client.speech.speakText(orNull(browse.currentLetter().subject));
    speakIfHasAttachments(browse);
    speakFileName(browse);
}

void speakSenderAndRecipient(Browse& browse, Manner manner) {
    const auto& letter = browse.currentLetter();
    tellAddress(browse.client, manner, " De ", showAddresses(letter.from));
    // The number is spoken between the two addresses and is not written.
    speakLetterNumber(browse);
    tellAddress(browse.client, manner, " Para ", recipientOf(letter));
}

void speakRecipientAndNumber(Browse& browse, Manner manner) {
    tellAddress(browse.client, manner, " Para ", recipientOf(browse.currentLetter()));
    speakLetterNumber(browse);
}

} // namespace quelmar::mail
