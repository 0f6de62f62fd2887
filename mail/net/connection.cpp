/*
 * Carries commands and replies over a socket, one line at a time. Received bytes go into a fixed
 * buffer, and `unread_` is the part of it not yet handed out. Each read takes a piece from there
 * and asks the socket only when no complete piece is left. Held commands wait in a string of their
 * own until the next command goes out.
 */
#include "mail/net/connection.h"

#include <algorithm>
#include <cstring>

namespace quelmar::mail {

Connection::Connection(platform::Socket socket, std::string hostName, Trace trace)
    : socket_(std::move(socket)), hostName_(std::move(hostName)), trace_(std::move(trace)),
      buffer_(4 * transferBlockSize) {}

NetworkResult<> Connection::startTls(platform::TrustStore& trusted) {
    unread_ = {};
    return socket_.startTls(trusted, hostName_);
}

NetworkResult<> Connection::sendCommand(std::string_view command) {
    return sendSecret(command, command);
}

namespace {

/// A line end inside a command becomes a blank, so that it can't make a second command.
std::string asLine(std::string_view command) {
    // A zero byte is replaced as well.
    const auto endsLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    std::string line(command);
    std::ranges::replace_if(line, endsLine, ' ');
    return line + "\r\n";
}

} // namespace

NetworkResult<> Connection::sendSecret(std::string_view command, std::string_view mask) {
    trace_(mask);
    // The held commands go first, in the order in which they were held.
    return socket_.send(std::exchange(held_, {}) + asLine(command));
}

void Connection::holdCommand(std::string_view command) {
    trace_(command);
    held_ += asLine(command);
}

NetworkResult<std::string> Connection::readReplyLine() {
    auto line = readUntracedLine();
    if (line)
        trace_(*line);
    return line;
}

NetworkResult<std::string> Connection::readUntracedLine() {
    auto piece = receiveData();
    if (!piece)
        return piece.error();
    // Copied at once, because the next `receiveData` may overwrite the piece. The later pieces of
    // a long line are read only to reach its end.
    std::string line(withoutLineEnd(*piece));
    while (piece && !piece->ends_with('\n'))
        piece = receiveData();
    if (!piece)
        return piece.error();
    peerSendsBareLineFeeds_ = !piece->ends_with("\r\n");
    return line;
}

bool Connection::hasUnreadLine() const {
    // The same two conditions let `receiveData` return without the socket, so they must change
    // together.
    return unread_.size() >= transferBlockSize || unread_.find('\n') != std::string_view::npos;
}

NetworkResult<std::string_view> Connection::receiveData() {
    while (true) {
        if (const auto lineFeed = unread_.substr(0, transferBlockSize).find('\n'); lineFeed != std::string_view::npos)
            return take(lineFeed + 1);
        // A CR at the end of a full block waits for the next piece, as its LF may follow.
        if (unread_.size() >= transferBlockSize)
            return take(transferBlockSize - (unread_[transferBlockSize - 1] == '\r' ? 1 : 0));

        // After `startTls` the view may point nowhere, which `memmove` must not be given.
        if (!unread_.empty())
            std::memmove(buffer_.data(), unread_.data(), unread_.size());
        unread_ = {buffer_.data(), unread_.size()};
        const auto count = socket_.receive(std::span(buffer_).subspan(unread_.size()));
        if (!count)
            return count.error();
        unread_ = {buffer_.data(), unread_.size() + *count};
    }
}

std::string_view Connection::take(std::size_t length) {
    const auto taken = unread_.substr(0, length);
    unread_.remove_prefix(length);
    return taken;
}

std::string_view withoutLineEnd(std::string_view line) {
    if (line.ends_with('\n'))
        line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
    return line;
}

} // namespace quelmar::mail
