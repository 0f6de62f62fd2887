#include "mail/receive/monitor.h"

#include "mail/dialogue/questions.h"
#include "mail/receive/pop3_login.h"
#include "mail/receive/receive_letters.h"
#include "mail/transfer/connecting.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

using namespace std::chrono_literals;

constexpr auto defaultInterval = 60s;
constexpr auto shortestInterval = 15s;

struct WatchOptions {
    std::chrono::seconds pollInterval;
    bool announceEveryPoll;
    bool autoReceive;
};

std::optional<std::chrono::seconds> askInterval(Runtime& runtime) {
    showAndSpeakMessage(runtime, Message::QZINTERV);
    std::string answer;
    const auto key = runtime::editField(runtime, answer);
    runtime.console.writeLine();
    if (key == Key::Esc)
        return std::nullopt;
    const std::chrono::seconds interval(text::parseInteger(answer).value_or(0));
    return interval > 0s ? std::max(interval, shortestInterval) : defaultInterval;
}

/// Any key answers. Nothing for Esc.
std::optional<bool> askOnce(Runtime& runtime, Message question) {
    showAndSpeakMessage(runtime, question);
    const auto key = runtime.readKeyAndStopSpeech();
    runtime.console.writeLine();
    return key == Key::Esc ? std::nullopt : std::optional(isYes(key));
}

std::optional<WatchOptions> askWatchOptions(Client& client) {
    if (!askPasswordIfBlank(client, client.settings.pop3Password))
        return std::nullopt;
    const auto interval = askInterval(client);
    const auto onlyNewLetters = interval ? askOnce(client, Message::QZAVINOV) : std::nullopt;
    const auto autoReceive = onlyNewLetters ? askOnce(client, Message::QZRECAUT) : std::nullopt;
    if (!autoReceive)
        return std::nullopt;
    return WatchOptions{*interval, !*onlyNewLetters, *autoReceive};
}

class Watch {
public:
    Watch(Client& client, const WatchOptions& options)
        : client_(client), options_(options), title_(client, " (MONITORANDO)") {}

    /// Gives the count of the last poll; 0 when it failed.
    int run() {
        while (const auto count = pollMailbox()) {
            if (*count > 0 && (*count > lastPolledCount_ || options_.announceEveryPoll))
                chime();
            lastPolledCount_ = *count;
            const bool goesOn = waitForNextPoll(*count);
            if (*count > 0 && options_.autoReceive)
                receive();
            if (!goesOn)
                return *count;
        }
        return 0;
    }

private:
    /// The connection is closed without QUIT, so the server changes nothing. Nothing when the watch is to end. The
    /// password stays unless the server refused it: a refusal to count, a lost connection or a busy server say nothing
    /// of the password, and forgetting it would send an empty one at the next poll.
    std::optional<int> pollMailbox() {
        const auto session = logInToPop3(client_, trusted_, BlankPassword::Send);
        if (session && session->totals)
            return session->totals->letterCount;
        if (session) {
            reportServersRefusal(client_, session->totalsRefusal);
            return 0;
        }
        client_.console.flushKeyboard();
        const auto cause = session.error().cause;
        if (cause == LoginFailure::Cause::ServerRefused) { // The mailbox in use by another program, say: it will pass.
            reportServersRefusal(client_, session.error().refusal);
            return 0;
        }
        if (cause == LoginFailure::Cause::Cancelled)
            return std::nullopt; // The user's Esc, which is no fault of the server's.
        if (cause == LoginFailure::Cause::PasswordRefused)
            showAndSpeakMessage(client_, Message::QZERRSEN, 1);
        else if (cause == LoginFailure::Cause::NoAnswer)
            reportNoAnswer(client_, Silence::AtLogin);
        showAndSpeakMessage(client_, Message::QZERCONX, 1);
        return std::nullopt;
    }

    void chime() {
        client_.speech.playPrompt(getMessageKey(Message::QZPLIM));
        if (const auto& name = client_.settings.configurationName; !name.empty()) {
            client_.console.writeLine(name);
            client_.speech.speakPromptOr(name, name);
        }
    }

    /// Every key is told the count. False for Esc.
    bool waitForNextPoll(int count) {
        auto& console = client_.console;
        const auto end = console.now() + options_.pollInterval;
        while (console.waitForKey(std::chrono::ceil<std::chrono::milliseconds>(end - console.now()))) {
            const auto key = client_.runtime.readKeyAndStopSpeech();
            showAndSpeakMessage(client_, Message::QZDISPON);
            client_.runtime.writeLineAndSpeak(std::to_string(count));
            if (receivedTotal_ > 0)
                tellReceivedCount(client_, receivedTotal_);
            if (key == Key::Esc)
                return false;
        }
        return true;
    }

    void receive() {
        chime();
        receivedTotal_ += receiveLetters(client_, ReceiveMode::Automatic);
        title_.showAgain();
        lastPolledCount_ = 0;
    }

    Client& client_;
    WatchOptions options_;
    ActivityTitle title_;
    platform::TrustStore trusted_;
    int lastPolledCount_ = 0;
    int receivedTotal_ = 0;
};

} // namespace

void monitorMailbox(Client& client) {
    const auto options = askWatchOptions(client);
    if (!options)
        return showAndSpeakMessage(client, Message::QZDESIST, 2);

    const int lettersWaiting = Watch(client, *options).run();
    if (lettersWaiting > 0) {
        client.console.writeLine();
        receiveLetters(client, ReceiveMode::Asking);
    } else {
        showAndSpeakMessage(client, Message::QZOK, 1);
    }
    client.console.writeLine();
}

} // namespace quelmar::mail
