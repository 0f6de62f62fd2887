/*
 * Describes one letter on the server and turns keys into a decision about it. askAboutLetter runs
 * two loops: keys that ask to hear a detail are served in the inner one, without the summary
 * again, and the others go to `obey`. A key that `obey` leaves undecided brings the outer loop
 * round, which repeats the summary. A choice from the menu comes back as a key and takes the same
 * path as a typed one. Debug mode is switched in the client, so it outlasts the question.
 */
#include "mail/receive/fetch_question.h"

#include "mail/dialogue/headings.h"
#include "mail/dialogue/menus.h"
#include "mail/store/file_facts.h"
#include "runtime/widgets/form.h"
#include "text/strings.h"

#include <optional>
#include <utility>

namespace quelmar::mail {
namespace {

/// The size of a letter above this is always told.
constexpr std::uint64_t notableSize = 1'000'000;

// Serves the menu and, without 'A' and 'Z', the spoken help. A key added here also needs a case in
// `tellDetail` or `obey`, or it is refused as invalid.
constexpr MenuOption fetchOptions[] = {
    {'S', Message::QZAJIN01}, {'N', Message::QZAJIN02}, {'D', Message::QZAJIN03},
    {'G', Message::QZAJIN04}, {'T', Message::QZAJIN05}, {'I', Message::QZAJIN06},
    {'A', Message::QZAJIN07}, {'Z', Message::QZAJIN08}, {Key::Esc, Message::QZAJEN07},
};

void signalAttachments(Client& client, const LetterSummary& letter) {
    if (letter.hasBoundary)
        client.speech.playBeep();
}

void speakLetterSummary(Client& client, const LetterSummary& letter) {
    signalAttachments(client, letter);
    client.runtime.writeLineAndSpeak(text::isBlank(letter.name) ? letter.address : letter.name);
    client.runtime.writeLineAndSpeak(letter.subject);
    // A lower limit in the settings makes smaller letters notable too: with a limit of 200,000,
    // one of 300,000 has its size told. std::cmp_greater compares by value even if one side is
    // signed and the other is not.
    if (letter.size > notableSize || std::cmp_greater(letter.size, client.settings.receiveSizeLimit)) {
        showAndSpeakMessage(client, Message::QZTAMAN);
        client.runtime.writeLineAndSpeak(formatSize(letter.size));
    }
}

void speakFetchHelp(Client& client) {
    showProgramTitle(client.console);
    showAndSpeakMessage(client, Colour::Blue, Message::QZAJUD01, 1);
    for (const auto& option : fetchOptions)
        if (option.key != 'A' && option.key != 'Z')
            showAndSpeakMessage(client, option.text, 1);
    // Whoever cut the speech short gets to read the screen.
    client.speech.waitWhileSpeaking();
    // The first read takes the key that cut the speech, so that it isn't used as an answer; the
    // second holds the screen until another key. After Esc the screen goes at once.
    if (client.console.isKeyWaiting() && client.console.readKey() != Key::Esc)
        client.console.readKey();
    showProgramTitle(client.console);
}

Key chooseFetchKeyByMenu(Client& client) {
    const runtime::Position corner{35, client.console.getCursorRow()};
    // Leaving the menu gives `Key::None`, which `tellDetail` takes as served, so a key is asked
    // for again without the summary.
    return chooseByMenu(client, {corner, 50, Colour::Red}, fetchOptions).value_or(Key::None);
}

// The letter comes as a copy, so nothing done in the form reaches the caller's.
void showLetterInfoForm(Client& client, LetterSummary letter) {
    clearScreenLines(client.console, 2);
    client.console.moveCursorTo(1, 5);
    auto size = formatSize(letter.size);
    runtime::Form form(client);
    form.addTextField(getMessageKey(Message::QZENVPOR), "Autor: ", letter.name, 50);
    form.addTextField(getMessageKey(Message::QZEMAIL), "e-mail: ", letter.address, 50);
    form.addTextField(getMessageKey(Message::QZASSUNT), "Assunto: ", letter.subject, 70);
    form.addTextField(getMessageKey(Message::QZDATENV), "Data de envio: ", letter.date, 50);
    form.addTextField(getMessageKey(Message::QZTAMAN), "Tamanho da carta: ", size, 15);
    form.addTextField(getMessageKey(Message::QZENCPAR), "Encaminhada para: ", letter.replyTo, 50);
    form.addYesNoField(getMessageKey(Message::QZCOMANE), "Contem anexo: ", letter.hasBoundary);
    form.runForm(false);
    speakMessage(client, Message::QZOK);
}

/// A special key gives no answer.
std::optional<FetchChoice> askWhetherToDelete(Client& client) {
    while (true) {
        showAndSpeakMessage(client, Message::QZAPGCAR);
        showAndSpeakMessage(client, Message::QZSIMNAO);
        const auto key = client.runtime.readKeyPair().upperCased();
        client.console.writeLine();
        if (key.isSpecial())
            return std::nullopt;
        if (key == 'S')
            return FetchChoice::Delete;
        // Deleting takes an explicit 'S': Enter and Esc leave the letter where it is, and another
        // ordinary key has the question asked again.
        if (key == 'N' || key == Key::Enter || key == Key::Esc)
            return FetchChoice::Leave;
    }
}

Key askFetchKey(Client& client) {
    showAndSpeakMessage(client, Message::QZPODTRA);
    const auto key = client.runtime.readKeyAndStopSpeech();
    // The character is echoed as typed; upper-casing for the comparisons comes after that.
    if (key.isPrintable())
        client.console.writeChar(key.character());
    client.console.writeLine();
    return key.isUpOrDown() ? chooseFetchKeyByMenu(client) : key.upperCased();
}

/// For the keys that only ask to hear something, after which the summary is not repeated. False for the others.
bool tellDetail(Client& client, const LetterSummary& letter, Key key) {
    switch (key.code()) {
    case 'A':
    case Key::Left:
        signalAttachments(client, letter);
        client.speech.speakText(letter.subject);
        return true;
    case 'Z':
        speakMessage(client, Message::QZTAMAN);
        client.speech.speakText(formatSize(letter.size));
        return true;
    case Key::F8: client.speech.speakTime(); return true;
    case Key::CtrlF8: client.speech.speakDate(); return true;
    case Key::None: return true; // The menu was left without a choice, and the letter is still in mind.
    default: return false;
    }
}

/// Nothing when the key leaves the question open.
std::optional<FetchChoice> obey(Client& client, const LetterSummary& letter, Key key) {
    switch (key.code()) {
    case Key::Enter:
    case 'S': return FetchChoice::Fetch;
    case 'R':
    case 'T': return FetchChoice::FetchAll;
    // Comes back empty after a special key; then nothing is decided and the letter is described
    // again.
    case 'N': return askWhetherToDelete(client);
    case 'G': return FetchChoice::LeaveBigOnes;
    case Key::Esc: return FetchChoice::Stop;
    case 'D':
        client.debugMode = !client.debugMode;
        showStatusMessage(client, client.debugMode ? Message::QZMODDEB : Message::QZMODNOR);
        break;
    case 'I': showLetterInfoForm(client, letter); break;
    case Key::F1: speakFetchHelp(client); break;
    default:
        // A special key without a case of its own says nothing here, and so just gets the letter
        // described again.
        if (!key.isSpecial() && key != Key::None)
            showAndSpeakMessage(client, Message::QZOPVINV, 1);
    }
    return std::nullopt;
}

} // namespace

FetchChoice askAboutLetter(Client& client, const LetterSummary& letter) {
    while (true) {
        speakLetterSummary(client, letter);
        auto key = askFetchKey(client);
        while (tellDetail(client, letter, key))
            key = askFetchKey(client);
        if (const auto choice = obey(client, letter, key))
            return *choice;
    }
}

} // namespace quelmar::mail
