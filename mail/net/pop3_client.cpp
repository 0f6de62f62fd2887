/*
 * Speaks POP3 from the client's side and keeps the replies matched to the commands when several
 * are under way. Handlers of held commands wait in `held_`, and move to `awaited_` once their
 * commands are sent. The replies arrive in that same order, so the front entry tells whom the next
 * one is for: a handler, or the caller if it has none. After an accepted multi-line reply, its
 * text must be captured or skipped before another reply is read.
 */
#include "mail/net/pop3_client.h"

#include "text/latin1.h"
#include "text/strings.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace quelmar::mail {
namespace {

/// Turns the pieces of a multi-line reply into the lines of a letter file.
class LineCleaner {
public:
    // The sink is kept by reference and must outlive the cleaner.
    explicit LineCleaner(const ByteSink& sink) : sink_(sink) {}

    void add(std::string_view piece) {
        // The sender doubles a dot that begins a line. In a later piece of a long line, two dots
        // are just text.
        if (atLineStart_ && piece.starts_with(".."))
            piece.remove_prefix(1);
        atLineStart_ = piece.ends_with('\n');

        const auto content = withoutLineEnd(piece);
        // For a piece of blanks alone the search gives `npos`, and adding 1 makes that 0, so
        // nothing is kept.
        const auto kept = content.substr(0, content.find_last_not_of(' ') + 1);
        if (!kept.empty()) {
            for (; heldBlanks_ > 0; --heldBlanks_)
                sink_(" ");
            sink_(kept);
        }
        // Blanks are counted, not stored. If "a  " is followed by the piece "b", both blanks are
        // written before "b"; if the line ends instead, they are dropped.
        heldBlanks_ += content.size() - kept.size();
        if (atLineStart_) {
            heldBlanks_ = 0;
            sink_("\r\n");
        }
    }

private:
    const ByteSink& sink_;
    bool atLineStart_ = true;
    std::uint64_t heldBlanks_ = 0; ///< they count only if more text follows on their line
};

NetworkResult<Pop3Reply> asReply(NetworkResult<std::string> line) {
    if (!line)
        return line.error();
    return Pop3Reply{*std::move(line)};
}

} // namespace

// Counts runs of digits from 0: in "+OK 2 320", number 1 is 320. A number that is absent or too
// large for 64 bits gives 0.
std::uint64_t Pop3Reply::number(int index) const {
    const char* const end = text.data() + text.size();
    const char* next = text.data();
    std::uint64_t value = 0;
    for (int i = 0; i <= index; ++i) {
        // `from_chars` leaves the value alone when it fails, so the number before would otherwise
        // be returned.
        value = 0;
        next = std::from_chars(std::find_if(next, end, text::isDigit), end, value).ptr;
    }
    return value;
}

bool Pop3Reply::isRefusedForItsOwnReasons() const {
    // The last code has no closing bracket, so that it covers both "[SYS/TEMP]" and "[SYS/PERM]".
    constexpr std::string_view codes[] = {"-ERR [IN-USE]", "-ERR [LOGIN-DELAY]", "-ERR [SYS/"};
    return std::ranges::any_of(codes, [&](std::string_view code) { return text::startsWithIgnoringCase(text, code); });
}

NetworkResult<Pop3Reply> Pop3Client::readGreeting() {
    return asReply(connection_.readReplyLine());
}

NetworkResult<Pop3Reply> Pop3Client::sendAccount(std::string_view account) {
    return command(text::concat("USER ", account));
}

NetworkResult<Pop3Reply> Pop3Client::sendPassword(std::string_view password) {
    // This goes past `sendNow` and `takeReply`, so no command may be held and no reply owed at
    // this point.
    if (const auto sent = connection_.sendSecret(text::concat("PASS ", password), "PASS ..."); !sent)
        return sent.error();
    return asReply(connection_.readUntracedLine());
}

NetworkResult<Pop3Reply> Pop3Client::askSize(int letter) {
    return command("LIST " + std::to_string(letter));
}

NetworkResult<Pop3Reply> Pop3Client::askHeader(int letter) {
    // The 0 asks for no lines of the body.
    return command("TOP " + std::to_string(letter) + " 0", ReplyForm::Lines);
}

NetworkResult<Pop3Reply> Pop3Client::askLetter(int letter) {
    return command("RETR " + std::to_string(letter), ReplyForm::Lines);
}

NetworkResult<> Pop3Client::captureReply(const ByteSink& sink, const TransferProgress& progress) {
    LineCleaner lines(sink);
    for (std::uint64_t received = 0, nextBlock = 0;;) {
        if (received >= nextBlock || !connection_.hasUnreadLine()) {
            // The next multiple of the block size: after 20000 bytes it is 32768. Starting from 0
            // makes the first call come before anything is read.
            nextBlock = (received / transferBlockSize + 1) * transferBlockSize;
            if (!progress(received))
                return NetworkError::Cancelled;
        }
        const auto piece = connection_.receiveData();
        if (!piece)
            return piece.error();
        // The last piece of a long line may look like a terminator, so it counts only where a line
        // begins.
        if (isAtLineStart_ && isTerminator(*piece)) {
            isInMultiLineReply_ = false;
            return {};
        }
        isAtLineStart_ = piece->ends_with('\n');
        lines.add(*piece);
        received += piece->size();
    }
}

/// From a server that sends CR LF, a dot before a bare LF is text of the letter that it failed to double.
bool Pop3Client::isTerminator(std::string_view line) const {
    return line == ".\r\n" || (line == ".\n" && connection_.peerSendsBareLineFeeds());
}

NetworkResult<> Pop3Client::askCapabilities() {
    const auto reply = command("CAPA", ReplyForm::Lines);
    // A refusal is no failure: the session goes on, and `pipelines_` stays as it was.
    if (!reply || !reply->accepted())
        return reply ? NetworkResult<>() : reply.error();
    std::string lines;
    const auto listed =
        captureReply([&](std::string_view bytes) { lines += bytes; }, [](std::uint64_t) { return true; });
    // The line end put in front lets the first line match like the others, and only a whole line
    // counts.
    pipelines_ = text::contains(text::upperCaseAscii("\r\n" + lines), "\r\nPIPELINING\r\n");
    return listed;
}

NetworkResult<std::optional<std::map<int, std::uint64_t>>> Pop3Client::askSizes() {
    const auto reply = command("LIST", ReplyForm::Lines);
    if (!reply)
        return reply.error();
    // A refused listing gives no map, while an accepted one without letters gives an empty map.
    if (!reply->accepted())
        return std::optional<std::map<int, std::uint64_t>>();
    std::string lines;
    const auto listed =
        captureReply([&](std::string_view bytes) { lines += bytes; }, [](std::uint64_t) { return true; });
    if (!listed)
        return listed.error();
    std::map<int, std::uint64_t> sizes;
    for (const auto line : text::split(lines, '\n')) {
        const Pop3Reply numbers{std::string(line)}; // "1 4400"
        // The empty piece after the last line end has no number, so it gives 0 and is passed over.
        // The upper limit keeps the cast to `int` exact.
        if (const auto letter = numbers.number(0); letter > 0 && letter < std::numeric_limits<int>::max())
            sizes[static_cast<int>(letter)] = numbers.number(1);
    }
    return std::optional(std::move(sizes));
}

NetworkResult<> Pop3Client::askLetterAhead(int letter) {
    const auto sent = sendNow("RETR " + std::to_string(letter));
    // Added after `sendNow` has moved the held handlers over, since their commands went out ahead
    // of this one.
    if (sent)
        awaited_.push_back({.isMultiLine = true}); // Its reply is for `takeLetter`.
    return sent;
}

NetworkResult<Pop3Reply> Pop3Client::takeLetter() {
    return takeReply();
}

NetworkResult<> Pop3Client::deleteWithNext(int letter, ReplyHandler handler) {
    return sendWithNext("DELE " + std::to_string(letter), std::move(handler));
}

NetworkResult<> Pop3Client::sendNow(std::string_view line) {
    if (const auto sent = connection_.sendCommand(line); !sent)
        return sent.error();
    // On the wire these commands stand before `line`, so they must be queued before the caller
    // adds its own entry.
    for (auto& handler : held_)
        awaited_.push_back({std::move(handler)});
    held_.clear();
    return {};
}

NetworkResult<> Pop3Client::sendWithNext(std::string_view line, ReplyHandler handler) {
    // Without pipelining the command is sent and answered here, so the handler has run before this
    // returns.
    if (!pipelines_)
        return answerNow(line, handler);
    connection_.holdCommand(line);
    held_.push_back(std::move(handler));
    return {};
}

/// Up to the first reply that is for the caller.
NetworkResult<> Pop3Client::settle() {
    // An entry leaves the queue only after its handler has run; if the read fails, it stays.
    for (; !awaited_.empty() && awaited_.front().handler; awaited_.pop_front()) {
        const auto reply = asReply(connection_.readReplyLine());
        if (!reply)
            return reply.error();
        awaited_.front().handler(*reply);
    }
    return {};
}

NetworkResult<Pop3Reply> Pop3Client::takeReply() {
    if (const auto settled = settle(); !settled)
        return settled.error();
    auto reply = asReply(connection_.readReplyLine());
    if (reply && !awaited_.empty()) { // Read, the reply is owed no more.
        // A refusal is a single line, even where lines were asked for.
        isInMultiLineReply_ = awaited_.front().isMultiLine && reply->accepted();
        isAtLineStart_ = true;
        awaited_.pop_front();
    }
    return reply;
}

// Suppose letter 1 was cancelled while the replies to "DELE 1" and "RETR 2" were owed. The first
// round reads the rest of letter 1, gives the next reply to its handler and takes the one for
// letter 2; the second round skips that letter's lines.
NetworkResult<> Pop3Client::skipOwedReplies() {
    const auto discard = [](std::string_view) {};
    const auto goOn = [](std::uint64_t) { return true; };
    for (;;) {
        if (isInMultiLineReply_)
            if (const auto skipped = captureReply(discard, goOn); !skipped)
                return skipped;
        if (const auto settled = settle(); !settled || awaited_.empty())
            return settled;
        if (const auto reply = takeReply(); !reply)
            return reply.error();
    }
}

NetworkResult<> Pop3Client::answerNow(std::string_view line, const ReplyHandler& handler) {
    const auto reply = command(line);
    if (!reply)
        return reply.error();
    handler(*reply);
    return {};
}

// The reply taken is the oldest one without a handler, so a letter asked for ahead must have been
// taken before this is called.
NetworkResult<Pop3Reply> Pop3Client::command(std::string_view line, ReplyForm form) {
    if (const auto sent = sendNow(line); !sent)
        return sent.error();
    awaited_.push_back({.isMultiLine = form == ReplyForm::Lines});
    return takeReply();
}

} // namespace quelmar::mail
