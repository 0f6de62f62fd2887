/*
 * Transmits the prepared letters of the send directory over SMTP. The file names are filtered,
 * then a Transmitter logs in and takes each letter through its envelope and its text, starting a
 * new connection after each full batch. The Outcome of a letter steers the rest: an accepted one
 * is put away, a refused one may be erased and the next follows, and a broken connection ends the
 * run. A letter that the server took but whose file could not be put away is noted as stranded, so
 * that it is put away later without being sent twice.
 */
#include "mail/send/send_letters.h"

#include "mail/dialogue/speaking.h"
#include "mail/net/prepared_file.h"
#include "mail/send/sent_letters.h"
#include "mail/send/smtp_login.h"
#include "mail/store/file_facts.h"
#include "mail/transfer/connecting.h"
#include "mail/transfer/progress_display.h"
#include "platform/path.h"
#include "text/strings.h"

#include <algorithm>
#include <tuple>

namespace quelmar::mail {
namespace {

/// MAIL FROM and the main recipient. Without one of the later recipients, the letter still goes to the others.
constexpr std::size_t essentialEnvelopeLines = 2;

struct BatchSettings {
    int letters;
    std::chrono::seconds pause;
};

// A value that is missing, unreadable or below its least gives the fallback, not the least:
// QUANTASENVIAR of 0 gives 50, and ESPERASMTP of 0 is kept as no pause. A batch must hold at least
// 1 letter because run() divides by it.
BatchSettings readBatchSettings(const SettingsStorage& storage) {
    const auto read = [&](std::string_view key, int least, int fallback) {
        const auto value = text::parseInteger(storage.read(key));
        return value && *value >= least ? *value : fallback;
    };
    return {read("QUANTASENVIAR", 1, 50), std::chrono::seconds(read("ESPERASMTP", 0, 1))};
}

// One and two letters have messages of their own; from three on, the number is spoken between two
// messages. The caller has already turned away an empty list, which would be announced here as
// two.
void announceTransmission(Runtime& runtime, std::size_t letterCount) {
    {
        const ColourScope magenta(runtime.console, Colour::Magenta);
        if (letterCount <= 2) {
            showAndSpeakMessage(runtime, letterCount == 1 ? Message::QZCNTUCA : Message::QZCNTDCA);
        } else {
            showAndSpeakMessage(runtime, Message::QZCONSV1);
            runtime.writeAndSpeak(std::to_string(letterCount));
            runtime.console.write(" ");
            showAndSpeakMessage(runtime, Message::QZCARTAS);
        }
    }
    runtime.console.writeLine();
}

// "RCPT TO: <ana>" gives " <ana>": the space after the colon stays, so a caller that needs the
// bare address must trim it. A command with neither verb comes back whole.
std::string_view withoutVerb(std::string_view command) {
    for (const std::string_view verb : {"MAIL FROM:", "RCPT TO:"})
        if (text::startsWithIgnoringCase(command, verb))
            return command.substr(verb.size());
    return command;
}

/// One transmission, over as many connections as it has batches.
class Transmitter {
public:
    explicit Transmitter(Client& client)
        : client_(client), progress_(client, !runtime::yesUnlessN(text::upperCaseAscii(client.storage.read("CLEK")))),
          batch_(readBatchSettings(client.storage)), stranded_(client.files) {}

    /// False when it was cut short.
    bool run(const std::vector<std::string>& fileNames);

private:
    enum class Outcome {
        Accepted,
        Refused, ///< the next letter can follow
        Broken,  ///< the connection is of no more use
    };

    bool logIn();
    bool startNextBatch();
    bool dealWithLetter(const std::string& fileName);
    void putAway(const std::string& path, const platform::FileInfo& letter);
    void offerToErase(const std::string& path);

    Outcome transmitLetter(const std::string& path);
    Outcome sendEnvelope(PreparedFile& letter);
    Outcome sendText(PreparedFile& letter, const std::string& path);
    bool reportSendProgress(std::uint64_t bytesSent, std::uint64_t letterSize);

    Outcome judge(const NetworkResult<SmtpReply>& reply, std::string_view about);
    void tellWhoWasLeftOut();
    Outcome reportLostConnection();
    void reportFileProblem(const std::string& path);
    void report(Message message);

    Client& client_;
    ProgressDisplay progress_;
    BatchSettings batch_;
    // Letters the server has accepted but whose files could not be put away.
    StrandedLetters stranded_;
    platform::TrustStore trusted_;
    // Empty before the first login and between batches. The methods that talk to the server use it
    // unchecked, so they may run only after logIn() gave true.
    std::optional<SmtpClient> server_;
    // Counts from 1 over the whole run, not within a batch, and includes refused letters.
    int letterNumber_ = 0;
    int lettersToSend_ = 0;
    std::vector<std::string> refusedRecipients_; ///< of the letter being sent, which goes to the others
};

bool Transmitter::run(const std::vector<std::string>& fileNames) {
    lettersToSend_ = static_cast<int>(fileNames.size());
    if (!logIn())
        return false;
    for (const auto& fileName : fileNames) {
        ++letterNumber_;
        if (!dealWithLetter(fileName))
            return false;
        client_.console.writeLine();
        // With batches of 50, 120 letters reconnect after the 50th and the 100th. 100 letters
        // reconnect only after the 50th, as no empty batch is opened after the last letter.
        if (letterNumber_ % batch_.letters == 0 && letterNumber_ < lettersToSend_ && !startNextBatch())
            return false;
    }
    // The last QUIT decides the result too, although every letter has been dealt with by then.
    return bool(server_->quit());
}

bool Transmitter::logIn() {
    if (auto server = logInToSmtp(client_, trusted_))
        server_.emplace(*std::move(server));
    return server_.has_value();
}

bool Transmitter::startNextBatch() {
    if (!server_->quit())
        return false;
    // logIn() answers by whether server_ holds a client, so an old one left here would make a
    // failed login look like a success.
    server_.reset();
    // The pause comes after the QUIT, so no connection is held open meanwhile. Cancelling it ends
    // the run without another login.
    return pauseUnlessCancelled(client_.console, batch_.pause) && logIn();
}

// False only when the connection is broken. The file is then left where it is, to be sent in a
// later run.
bool Transmitter::dealWithLetter(const std::string& fileName) {
    client_.console.write(platform::displayName(fileName), " ");
    const auto path = platform::pathFrom(client_.settings.sendDirectory, fileName);
    // Read before the transmission, because putAway() still needs these facts after the file has
    // been moved or removed.
    const auto letter = client_.files.info(path).valueOr({});
    // Cleared here and not in transmitLetter(), which a stranded letter skips: it would otherwise
    // be told with the refused recipients of the letter before it.
    refusedRecipients_.clear();
    const auto outcome = stranded_.contains(letter) ? Outcome::Accepted : transmitLetter(path);
    if (outcome == Outcome::Accepted) {
        tellWhoWasLeftOut();
        putAway(path, letter);
    } else if (outcome == Outcome::Refused)
        offerToErase(path);
    return outcome != Outcome::Broken;
}

// Clears an accepted letter out of the way, as a kept copy or by removing it. If that fails, the
// letter is noted as stranded. If it works, an earlier note is dropped, but only after the folder
// entry is synced: should the sync fail, the note stays and still guards against a second
// transmission.
void Transmitter::putAway(const std::string& path, const platform::FileInfo& letter) {
    const auto& files = client_.files;
    const bool keeps = client_.settings.keepSentCopies;
    const auto gone =
        keeps ? keepAsTransmitted(files, client_.naming(client_.copyNameCounter), path) : files.remove(path);
    if (!gone) {
        std::ignore = stranded_.add(letter); // Whether or not that works, the user hears of the trouble.
        return report(keeps ? Message::QZERRDSK : Message::QZNAOAPO);
    }
    // Were the letter to come back after a power cut, it would be sent again.
    if (!files.syncFolderEntry(path) || (stranded_.contains(letter) && !stranded_.remove(letter)))
        report(Message::QZERRDSK);
}

// Only S erases. After any other key the refused letter stays in the directory and is tried again
// in a later run.
void Transmitter::offerToErase(const std::string& path) {
    showAndSpeakMessage(client_, Message::QZCNFAPC);
    const auto key = client_.runtime.readKeyPair().upperCased();
    client_.console.writeLine();
    // A removal that failed because the file is already gone is no trouble to report.
    if (key == 'S' && !client_.files.remove(path) && client_.files.exists(path))
        report(Message::QZNAOAPO);
}

// Gives Refused only while the connection can still serve the next letter. After a refusal the
// server must accept a reset; if it doesn't, the result becomes Broken, and no erasing is offered.
Transmitter::Outcome Transmitter::transmitLetter(const std::string& path) {
    auto letter = PreparedFile::open(client_.files, path);
    if (!letter) {
        reportFileProblem(path);
        // Nothing of this letter has reached the server yet, so no reset is needed before the next
        // one.
        return Outcome::Refused;
    }
    auto outcome = sendEnvelope(*letter);
    if (outcome == Outcome::Accepted)
        outcome = sendText(*letter, path);
    // A server that still holds this letter's recipients would give them the next letter.
    if (outcome == Outcome::Refused && !isAccepted(server_->reset()))
        return reportLostConnection();
    return outcome;
}

/// 8-bit text is declared to a server that takes it, and made 7-bit for one that doesn't (RFC 6152, 3).
Transmitter::Outcome Transmitter::sendEnvelope(PreparedFile& letter) {
    // Plain 7-bit text is neither declared nor converted. The conversion has to come before the
    // envelope, since the declaration goes out with the sender's line.
    const bool declaresEightBit = letter.hasEightBitText() && server_->offersExtension("8BITMIME");
    if (letter.hasEightBitText() && !declaresEightBit)
        letter.convertToSevenBit();
    std::size_t linesSent = 0;
    for (const auto& line : letter.envelope()) {
        // The lines counted 0 and 1 are essential. With recipients A, B and C, a refusal of A ends
        // the letter, while one of B is noted and C is still tried.
        const bool isEssential = linesSent++ < essentialEnvelopeLines;
        const bool isSender = text::startsWithIgnoringCase(line, "MAIL FROM:");
        const auto command = declaresEightBit && isSender ? line + " BODY=8BITMIME" : line;
        // The user is told the line as it stood in the letter, without the verb or the added BODY
        // parameter.
        const auto outcome = judge(server_->sendEnvelopeLine(command), withoutVerb(line));
        if (outcome == Outcome::Broken || (outcome == Outcome::Refused && isEssential))
            return outcome;
        if (outcome == Outcome::Refused)
            refusedRecipients_.emplace_back(text::trim(withoutVerb(line)));
    }
    return judge(server_->beginData(), "DATA");
}

// Sends the text block by block and then waits for the verdict. Only that verdict tells whether
// the server took the letter; it can still be a refusal, after which the connection remains
// usable.
Transmitter::Outcome Transmitter::sendText(PreparedFile& letter, const std::string& path) {
    for (std::uint64_t bytesSent = 0; !letter.atEnd();) {
        const auto block = letter.nextBlock();
        if (!block) {
            reportFileProblem(path);
            return Outcome::Broken; // Hanging up is the only way to take back half a letter.
        }
        progress_.showProgressStar();
        // Esc is checked before the block is sent. It ends the connection as a failed send does,
        // because the server is still in the middle of the text and would take a further command
        // as part of it.
        if (!reportSendProgress(bytesSent, letter.size()) || !server_->sendData(*block))
            return reportLostConnection();
        // Added after the block has gone, so the progress told during the first block is 0.
        bytesSent += block->size();
    }
    return judge(server_->readVerdict(), "DATA");
}

/// Answers the keys pressed meanwhile. False for Esc.
bool Transmitter::reportSendProgress(std::uint64_t bytesSent, std::uint64_t letterSize) {
    // Space switches the quiet display, Esc stops, and any other key is told the position and the
    // share sent: 50 of 200 bytes is a quarter.
    const auto key = progress_.takeWaitingKeys();
    if (key == ' ') {
        progress_.toggleQuiet();
    } else if (key != Key::None && key != Key::Esc) {
        progress_.tellPosition(letterNumber_, lettersToSend_);
        client_.console.write(" ");
        client_.runtime.writeLineAndSpeak(
            text::concat(formatPercentage(bytesSent, letterSize), "% de ", formatSize(letterSize)));
    }
    return key != Key::Esc;
}

// Turns a reply into an Outcome and tells the user of anything but acceptance, so callers need not
// report it again. The text in about names what was refused.
Transmitter::Outcome Transmitter::judge(const NetworkResult<SmtpReply>& reply, std::string_view about) {
    // Tested before the general failure below, which would report a silent server as a lost
    // connection.
    if (reply.failedWith(NetworkError::NoAnswer)) {
        reportNoAnswer(client_, Silence::AfterLogin);
        return Outcome::Broken;
    }
    if (!reply)
        return reportLostConnection();
    if (reply->accepted)
        return Outcome::Accepted;
    client_.console.flushKeyboard();
    showAndSpeakMessage(client_, Colour::Red, Message::QZERENVC, 1);
    client_.runtime.writeLineAndSpeak(about);
    showAndSpeakMessage(client_, Message::QZVEJMEN);
    client_.console.clearToLineEnd();
    client_.console.writeLine();
    tellServerWords(client_, *reply);
    return Outcome::Refused;
}

/// The refusal was heard as it came; the user must also know that the letter went, and to whom it did not.
void Transmitter::tellWhoWasLeftOut() {
    if (refusedRecipients_.empty())
        return;
    client_.console.flushKeyboard(); // A waiting key would silence it.
    showAndSpeakMessage(client_, Message::QZENVOUT);
    std::string addresses;
    for (const auto& address : refusedRecipients_)
        addresses += text::concat(addresses.empty() ? "" : ", ", address);
    client_.runtime.writeLineAndSpeak(addresses);
}

// Gives Broken, so that a caller can report and return in one statement. It also serves when the
// user stops a letter halfway.
Transmitter::Outcome Transmitter::reportLostConnection() {
    report(Message::QZCONCAI);
    return Outcome::Broken;
}

void Transmitter::reportFileProblem(const std::string& path) {
    report(Message::QZPROENV);
    // Only spoken, as dealWithLetter() has already written the name on the screen.
    client_.speech.speakText(platform::displayName(platform::fileNameOf(path)));
}

void Transmitter::report(Message message) {
    client_.console.flushKeyboard(); // A waiting key would silence the message.
    // The letter's name or the progress stars may still stand on the current line.
    client_.console.writeLine();
    showStatusMessage(client_, message);
}

} // namespace

Result<std::vector<platform::FileInfo>> listLettersToSend(const Client& client) {
    const auto prefix = client.settings.fileNamePrefix();
    return client.files.listFiles(client.settings.sendDirectory, [&](std::string_view fileName) {
        return isLetterOfKind(fileName, LetterKind::Prepared) && isLetterToSendIn(fileName, prefix);
    });
}

// A directory that can't be listed counts as 0 here, whereas sendLetters() reports it.
int countLettersToSend(const Client& client) {
    return static_cast<int>(listLettersToSend(client).valueOr({}).size());
}

void sendLetters(Client& client) {
    auto letters = listLettersToSend(client);
    if (!letters)
        return showAndSpeakMessage(client, Message::QZDIRSUM, 1);
    // Oldest first; letters modified at the same moment go by name, so the order doesn't depend on
    // how the directory is listed.
    std::ranges::sort(*letters, {}, [](const auto& letter) { return std::tie(letter.modified, letter.name); });
    std::vector<std::string> fileNames;
    std::ranges::transform(*letters, std::back_inserter(fileNames), &platform::FileInfo::name);
    sendLetters(client, fileNames);
}

void sendLetters(Client& client, std::vector<std::string> fileNames) {
    const ActivityTitle title(client, " - Transmitindo...");
    // The names may come from another caller than the listing above. They are checked here against
    // the prefix only, not for being prepared letters.
    std::erase_if(fileNames, [prefix = client.settings.fileNamePrefix()](const auto& fileName) {
        return !isLetterToSendIn(fileName, prefix);
    });
    if (fileNames.empty())
        return showAndSpeakMessage(client, Message::QZTODENV, 1);
    announceTransmission(client, fileNames.size());

    // The Transmitter lives only for this statement, so its connection is gone before the closing
    // messages.
    const bool finished = Transmitter(client).run(fileNames);
    if (finished)
        return showStatusMessage(client, Message::QZFIMENV);
    client.console.writeLine();
    client.console.flushKeyboard();
    showStatusMessage(client, Message::QZCONCAN);
    showStatusMessage(client, Message::QZCARTAP);
}

} // namespace quelmar::mail
