#include "mail/receive/receive_letters.h"

#include "mail/dialogue/headings.h"
#include "mail/receive/fetch_plan.h"
#include "mail/receive/fetch_question.h"
#include "mail/receive/pop3_login.h"
#include "mail/store/file_facts.h"
#include "mail/transfer/connecting.h"
#include "mail/transfer/progress_display.h"
#include "text/strings.h"

#include <deque>
#include <map>

namespace quelmar::mail {
namespace {

using namespace std::chrono_literals;

constexpr int defaultPortionSize = 25;

/// Where the server pipelines, so many letters are on their way while one is written, and no more bytes of them than
/// this: after a stop, what is on its way must still be read before the QUIT that deletes the letters saved.
constexpr int lettersAhead = 32;
constexpr std::uint64_t bytesAhead = std::uint64_t{1024} * 1024;

/// Enough for any real header. A server that answers TOP with the whole letter must not fill the memory.
constexpr std::size_t longestHeaderKept = std::size_t{256} * 1024;

/// Nothing when letters are not to be fetched in portions.
std::optional<std::chrono::milliseconds> readPortionPause(const SettingsStorage& storage) {
    const auto seconds = text::parseInteger(storage.read("ESPERAPOP3"));
    if (!seconds)
        return 1ms;
    if (*seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(*seconds);
}

int readPortionSize(const SettingsStorage& storage) {
    const int size = text::parseInteger(storage.read("QUANTASRECEBER")).value_or(0);
    return size > 0 ? size : defaultPortionSize;
}

void reportRefusedLogin(Client& client, const LoginFailure& failure) {
    client.console.flushKeyboard();
    if (failure.cause == LoginFailure::Cause::AccountRefused) {
        showAndSpeakMessage(client, Message::QZACONT);
        client.runtime.writeAndSpeak(client.settings.accountName);
    } else if (failure.cause == LoginFailure::Cause::PasswordRefused) {
        showAndSpeakMessage(client, Message::QZASENHA);
    } else if (failure.cause == LoginFailure::Cause::ServerRefused) {
        return reportServersRefusal(client, failure.refusal);
    } else if (failure.cause == LoginFailure::Cause::NoAnswer) {
        return reportNoAnswer(client, Silence::AtLogin);
    } else {
        return;
    }
    showAndSpeakMessage(client, Message::QZNAOACE, 1);
    client.runtime.writeLineAndSpeak(failure.refusal);
}

/// One receive, over as many connections as it has portions. A step that answers false has ended it. When the user
/// stopped it, the disk failed or the window is closing, the letter on its way stays on the server, and the session
/// still ends with QUIT where letters saved before it are to be deleted, so that they don't come again; when the
/// connection failed it is dropped, and the server keeps every letter of the portion.
class Receiver {
public:
    explicit Receiver(Client& client)
        : client_(client), progress_(client, !runtime::yesUnlessN(client.storage.read("CLEK"))),
          portionPause_(readPortionPause(client.storage)) {}

    struct Outcome {
        bool foundLetters;
        int lettersSaved;
    };

    /// Nothing when it failed, or the user stopped it.
    std::optional<Outcome> run(bool silentLogin) {
        if (!logIn() || !makePlan(silentLogin))
            return std::nullopt;
        try {
            if (!fetchPlannedLetters())
                return endAfterStop();
        } catch (const runtime::ProgramEnd&) {
            endAfterStop();
            throw;
        }
        if (const auto ended = endPop3Session(); !ended) {
            failFor(ended.error());
            return std::nullopt;
        }
        return Outcome{plan_.lastLetter > 0, lettersSaved_};
    }

private:
    bool logIn();
    bool makePlan(bool silentLogin);
    bool fetchPlannedLetters();
    void announceLetter();
    bool isEndOfPortion() const;
    int lastLetterOfPortion() const;
    bool startNextPortion();
    NetworkResult<Pop3Reply> endPop3Session();
    std::nullopt_t endAfterStop();

    bool fetchLetter();
    bool getLetterSizeOnServer();
    NetworkResult<> askSizesOfPortion();
    bool askLettersAhead();
    std::optional<FetchChoice> choiceWithoutAsking(std::uint64_t size) const;
    FetchChoice decide();
    FetchChoice describeAndAsk();
    bool saveAndDeleteLetter();
    bool deleteLetterOnServer();
    bool captureReply(const ByteSink& sink, const std::function<bool()>& canGoOn);
    bool reportReceiveProgress(std::uint64_t bytesReceived);

    void reportRefusal(const Pop3Reply& reply);
    bool fail(Message message, int lineBreaks);
    bool failFor(NetworkError error);

    Pop3Client& server() { return session_->server; }

    /// The server numbers its letters anew at each login.
    int numberOnServer() const { return currentLetterNumber_ - deletedInEarlierPortions_; }

    Client& client_;
    ProgressDisplay progress_;
    std::optional<std::chrono::milliseconds> portionPause_;
    platform::TrustStore trusted_;
    std::optional<Pop3Session> session_;
    FetchPlan plan_;
    int currentLetterNumber_ = 0;
    std::uint64_t letterSize_ = 0;
    int deletedInEarlierPortions_ = 0;
    int deletedInThisPortion_ = 0;
    std::optional<std::map<int, std::uint64_t>> listedSizes_; ///< of this portion, by the server's numbers
    bool hasAskedSizes_ = false;
    std::deque<std::pair<int, std::uint64_t>> lettersAskedAhead_; ///< and their sizes, not taken yet, in their order
    std::uint64_t bytesAskedAhead_ = 0;
    int lastLetterConsidered_ = 0;             ///< for asking ahead
    std::vector<std::string> unsyncedLetters_; ///< of this portion
    int lettersSaved_ = 0;
    bool hasDeletedInThisPortion_ = false; ///< or asked to, since its deletions go with the next command
    bool isConnectionLost_ = false;        ///< or the server is silent, or it has ended the session
};

bool Receiver::logIn() {
    auto session = logInToPop3(client_, trusted_, BlankPassword::Ask);
    if (!session) {
        reportRefusedLogin(client_, session.error());
        return false;
    }
    session_.emplace(*std::move(session));
    return true;
}

bool Receiver::makePlan(bool silentLogin) {
    const auto totals = session_->totals.value_or(MailboxTotals{});
    const auto plan = silentLogin ? FetchPlan{.lastLetter = totals.letterCount} : askFetchPlan(client_, totals);
    if (!plan)
        return false;
    plan_ = *plan;
    return true;
}

bool Receiver::fetchPlannedLetters() {
    for (int letter = plan_.firstLetter; letter <= plan_.lastLetter; ++letter) {
        currentLetterNumber_ = letter;
        announceLetter();
        if (!fetchLetter() || (isEndOfPortion() && !startNextPortion()))
            return false;
    }
    return true;
}

void Receiver::announceLetter() {
    {
        const ColourScope brown(client_.console, Colour::Brown);
        const auto number = std::to_string(currentLetterNumber_);
        if (plan_.interactive || (!progress_.isQuiet() && (plan_.skipBigLetters || plan_.takeAllLetters)))
            client_.runtime.writeAndSpeak(" " + number);
        else
            client_.console.write("Carta ", number);
    }
    client_.console.writeLine();
}

bool Receiver::isEndOfPortion() const {
    return portionPause_ && !plan_.interactive && !client_.debugMode &&
           currentLetterNumber_ % readPortionSize(client_.storage) == 0;
}

int Receiver::lastLetterOfPortion() const {
    if (!portionPause_ || plan_.interactive || client_.debugMode)
        return plan_.lastLetter;
    const int size = readPortionSize(client_.storage);
    return std::min(plan_.lastLetter, (currentLetterNumber_ + size - 1) / size * size);
}

bool Receiver::startNextPortion() {
    // After a refused QUIT there is no knowing which letters went, and so which numbers the others now have.
    const auto ended = endPop3Session();
    if (!ended)
        return failFor(ended.error());
    if (!ended->accepted()) {
        isConnectionLost_ = true;
        return false;
    }
    session_.reset();
    hasDeletedInThisPortion_ = false;
    deletedInEarlierPortions_ += std::exchange(deletedInThisPortion_, 0);
    listedSizes_.reset();
    hasAskedSizes_ = false;
    return pauseUnlessCancelled(client_.console, *portionPause_) && logIn();
}

NetworkResult<Pop3Reply> Receiver::endPop3Session() {
    if (const auto letters = std::exchange(unsyncedLetters_, {});
        !letters.empty() && !client_.files.syncFiles(letters)) {
        fail(Message::QZPROGRV, 1);
        return NetworkError::Cancelled;
    }
    if (const auto skipped = server().skipOwedReplies(); !skipped)
        return skipped.error();
    if (client_.debugMode && !isAccepted(server().undoDeletions()))
        return NetworkError::Cancelled;
    return server().quit();
}

/// Deletes on the server the letters saved in this portion, as far as the connection still serves. Without a deletion
/// to make final, the connection is simply dropped: a server that has fallen silent is not awaited in vain.
std::nullopt_t Receiver::endAfterStop() {
    if (session_ && !isConnectionLost_ && hasDeletedInThisPortion_) {
        client_.console.flushKeyboard(); // An Esc that stopped would also end the waits for what the server owes.
        [[maybe_unused]] const auto ended = endPop3Session(); // What it answers changes nothing now.
    }
    return std::nullopt;
}

bool Receiver::fetchLetter() {
    if (!getLetterSizeOnServer())
        return false;
    switch (decide()) {
    case FetchChoice::FetchAll: plan_.takeAllLetters = true; [[fallthrough]];
    case FetchChoice::Fetch: return saveAndDeleteLetter();
    case FetchChoice::LeaveBigOnes: plan_.skipBigLetters = true; [[fallthrough]];
    case FetchChoice::Leave: return true;
    case FetchChoice::Delete: return deleteLetterOnServer();
    case FetchChoice::Stop: break;
    }
    return false;
}

bool Receiver::getLetterSizeOnServer() {
    if (!std::exchange(hasAskedSizes_, true))
        if (const auto asked = askSizesOfPortion(); !asked)
            return failFor(asked.error());
    if (listedSizes_ && listedSizes_->contains(numberOnServer())) {
        letterSize_ = listedSizes_->at(numberOnServer());
        return true;
    }
    const auto reply = server().askSize(numberOnServer());
    if (!reply)
        return failFor(reply.error());
    letterSize_ = reply->accepted() ? reply->number(1) : 0;
    if (!reply->accepted())
        reportRefusal(*reply);
    return true;
}

/// Where the server pipelines, one list of them all saves asking for each, and lets letters be asked ahead. Asked
/// only when there are letters to fetch.
NetworkResult<> Receiver::askSizesOfPortion() {
    if (const auto asked = server().askCapabilities(); !asked || !server().pipelines())
        return asked;
    auto sizes = server().askSizes();
    if (!sizes)
        return sizes.error();
    listedSizes_ = *std::move(sizes);
    return {};
}

/// Keeps the next letters on their way while this one is written, as far as they would be fetched without a question.
bool Receiver::askLettersAhead() {
    if (!listedSizes_)
        return true;
    const int last = std::min(lastLetterOfPortion(), currentLetterNumber_ + lettersAhead);
    for (int letter = std::max(lastLetterConsidered_, currentLetterNumber_) + 1; letter <= last; ++letter) {
        const auto size = listedSizes_->find(letter - deletedInEarlierPortions_);
        const auto choice = size == listedSizes_->end() ? std::nullopt : choiceWithoutAsking(size->second);
        if (!choice)
            break;
        if (*choice == FetchChoice::Fetch) {
            if (bytesAskedAhead_ + size->second > bytesAhead)
                break; // It is asked when its turn comes, or when fewer bytes are on their way.
            if (const auto sent = server().askLetterAhead(size->first); !sent)
                return failFor(sent.error());
            lettersAskedAhead_.emplace_back(letter, size->second);
            bytesAskedAhead_ += size->second;
        }
        lastLetterConsidered_ = letter;
    }
    return true;
}

std::optional<FetchChoice> Receiver::choiceWithoutAsking(std::uint64_t size) const {
    const bool isBig = std::cmp_greater(size, client_.settings.receiveSizeLimit);
    if (plan_.takeAllLetters)
        return FetchChoice::Fetch;
    if (plan_.skipBigLetters)
        return isBig ? FetchChoice::Leave : FetchChoice::Fetch;
    if (plan_.interactive || isBig)
        return std::nullopt;
    return FetchChoice::Fetch;
}

FetchChoice Receiver::decide() {
    if (const auto choice = choiceWithoutAsking(letterSize_))
        return *choice;
    return describeAndAsk();
}

FetchChoice Receiver::describeAndAsk() {
    const auto reply = server().askHeader(numberOnServer());
    if (!reply) {
        failFor(reply.error());
        return FetchChoice::Stop;
    }
    if (!reply->accepted()) {
        reportRefusal(*reply);
        return FetchChoice::Leave;
    }
    std::string header;
    const auto keep = [&](std::string_view bytes) { header += bytes.substr(0, longestHeaderKept - header.size()); };
    if (!captureReply(keep, [] { return true; }))
        return FetchChoice::Stop;
    return askAboutLetter(client_, summariseLetter(header, letterSize_));
}

bool Receiver::saveAndDeleteLetter() {
    const bool wasAskedAhead = !lettersAskedAhead_.empty() && lettersAskedAhead_.front().first == currentLetterNumber_;
    if (wasAskedAhead) {
        bytesAskedAhead_ -= lettersAskedAhead_.front().second;
        lettersAskedAhead_.pop_front();
    }
    const auto reply = wasAskedAhead ? server().takeLetter() : server().askLetter(numberOnServer());
    if (!reply)
        return failFor(reply.error());
    if (!askLettersAhead())
        return false;
    if (!reply->accepted()) {
        reportRefusal(*reply);
        return true;
    }
    const auto& folder = client_.settings.receiveDirectory;
    auto file = createIncomingLetterFile(client_.files, folder);
    if (!file)
        return fail(Message::QZPROGRV, 1);
    const bool isWhole =
        captureReply([&](std::string_view bytes) { file->write(bytes); }, [&] { return bool(file->status()); });
    if (!file->status() || (isWhole && !file->commit(platform::Sync::Soon)))
        return fail(Message::QZPROGRV, 1);
    if (!isWhole) // The file goes with it: the letter stays on the server, and comes whole next time.
        return false;
    const auto named = nameIncomingLetterFile(client_.files, client_.naming(client_.receivedNameCounter), folder,
                                              receivedExtension, file->path());
    if (!named)
        return fail(Message::QZPROGRV, 1);
    unsyncedLetters_.push_back(*named);
    ++lettersSaved_;
    return deleteLetterOnServer();
}

/// The reply is read with that of the next command, which goes out with it.
bool Receiver::deleteLetterOnServer() {
    hasDeletedInThisPortion_ = true;
    const auto sent = server().deleteWithNext(numberOnServer(), [this](const Pop3Reply& reply) {
        if (reply.accepted())
            ++deletedInThisPortion_;
    });
    return sent || failFor(sent.error());
}

bool Receiver::captureReply(const ByteSink& sink, const std::function<bool()>& canGoOn) {
    std::optional<std::uint64_t> starredBlock;
    const auto captured = server().captureReply(sink, [&](std::uint64_t bytesReceived) {
        if (!canGoOn() || !reportReceiveProgress(bytesReceived))
            return false;
        if (const auto block = bytesReceived / transferBlockSize; block != starredBlock) {
            progress_.showProgressStar();
            starredBlock = block;
        }
        return true;
    });
    client_.console.writeLine();
    return captured || failFor(captured.error());
}

/// Answers the keys pressed meanwhile. False for Esc.
bool Receiver::reportReceiveProgress(std::uint64_t bytesReceived) {
    const auto key = progress_.takeWaitingKeys();
    if (key == ' ' || key == Key::Backspace) {
        progress_.toggleQuiet();
        client_.speech.playBeep();
    } else if (key != Key::None && key != Key::Esc) {
        progress_.tellPosition(currentLetterNumber_, plan_.lastLetter);
        if (letterSize_ == 0 || bytesReceived == 0) {
            client_.runtime.writeLineAndSpeak(" iniciada");
        } else {
            client_.console.write(" com ");
            client_.runtime.writeLineAndSpeak(
                text::concat(formatPercentage(bytesReceived, letterSize_), " % de ", formatSize(letterSize_)));
        }
    }
    return key != Key::Esc;
}

void Receiver::reportRefusal(const Pop3Reply& reply) {
    client_.runtime.writeLineAndSpeak(
        text::concat("Bug na carta: ", std::to_string(numberOnServer()), ":", reply.text));
}

bool Receiver::fail(Message message, int lineBreaks) {
    client_.console.flushKeyboard(); // A waiting key would silence the message.
    showAndSpeakMessage(client_, message, lineBreaks);
    return false;
}

bool Receiver::failFor(NetworkError error) {
    if (error == NetworkError::Cancelled)
        return false;
    isConnectionLost_ = true;
    if (error == NetworkError::NoAnswer)
        reportNoAnswer(client_, Silence::AfterLogin);
    else
        fail(Message::QZPROCON, 2);
    return false;
}

} // namespace

int receiveLetters(Client& client, ReceiveMode mode) {
    const ActivityTitle title(client, " - Recebendo...");
    const bool silentLogin = mode == ReceiveMode::Automatic && !text::isBlank(client.settings.pop3Password);
    showProgramTitle(client.console);
    if (silentLogin) {
        const ColourScope magenta(client.console, Colour::Magenta);
        client.console.write(getMessageText(Message::QZCONTAC));
    }
    client.console.writeLine();

    const auto outcome = Receiver(client).run(silentLogin);
    if (!outcome) {
        client.console.writeLine();
        client.console.flushKeyboard();
        showAndSpeakMessage(client, Message::QZCONCAN, 2);
        return 0;
    }
    if (outcome->foundLetters && mode == ReceiveMode::Asking)
        showAndSpeakMessage(client, Message::QZOKPEG, 1);
    return outcome->lettersSaved;
}

void tellReceivedCount(Runtime& runtime, int count) {
    showAndSpeakMessage(runtime, Message::QZRECEBI);
    runtime.console.write(": ");
    runtime.writeLineAndSpeak(std::to_string(count));
}

} // namespace quelmar::mail
