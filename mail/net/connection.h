#pragma once

#include "platform/socket.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

using platform::NetworkError;
using platform::NetworkResult;

/// Letters travel, and their progress is told, in blocks of this size.
constexpr std::size_t transferBlockSize = 16384;

/// Hears how many bytes of a letter have travelled: at least once in each block, and whenever the transfer is about to
/// wait for the peer, so that a key pressed meanwhile is answered at once. False stops the transfer.
using TransferProgress = std::function<bool(std::uint64_t bytes)>;

/// A conversation in lines, however TCP splits or joins them.
class Connection {
public:
    /// Hears each command and each line of a reply, without its line end. It never hears a secret.
    using Trace = std::function<void(std::string_view line)>;

    /// `hostName` is the name that the peer's certificate must have.
    Connection(platform::Socket socket, std::string hostName, Trace trace);

    /// Whatever the peer has sent and was not read yet is thrown away, since anyone could have forged it (RFC
    /// 3207, 4.2).
    NetworkResult<> startTls(platform::TrustStore& trusted);

    /// Sends one line. A line end inside the command becomes a blank, so that it can't make a second command.
    NetworkResult<> sendCommand(std::string_view command);

    /// As `sendCommand`, but the trace hears `mask` in its place.
    NetworkResult<> sendSecret(std::string_view command, std::string_view mask);

    /// The command goes out with the next one that is sent, in the same packet.
    void holdCommand(std::string_view command);

    NetworkResult<> sendData(std::string_view bytes) { return socket_.send(bytes); }

    /// The next line of a reply, without its line end. Of a line longer than a block, only the start is kept.
    NetworkResult<std::string> readReplyLine();

    /// The same, unheard by the trace: for a reply that might quote a secret.
    NetworkResult<std::string> readUntracedLine();

    /// The next line with its line end, valid until the next read. A line longer than a block comes in several pieces,
    /// and only the last ends in LF; CR LF is never parted.
    NetworkResult<std::string_view> receiveData();

    /// The next `receiveData` needs nothing more from the peer.
    bool hasUnreadLine() const;

    /// Some servers end their lines with LF alone. The last reply line tells.
    bool peerSendsBareLineFeeds() const { return peerSendsBareLineFeeds_; }

private:
    std::string_view take(std::size_t length);

    platform::Socket socket_;
    std::string hostName_;
    Trace trace_;
    std::string held_; ///< commands, with their line ends
    std::vector<char> buffer_;
    std::string_view unread_;
    bool peerSendsBareLineFeeds_ = false;
};

/// Without its LF and the CR before that.
std::string_view withoutLineEnd(std::string_view line);

} // namespace quelmar::mail
