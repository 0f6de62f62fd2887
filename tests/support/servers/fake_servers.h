#pragma once

#include "tests/support/servers/account.h"
#include "tests/support/servers/scripted_peer.h"
#include "tests/support/servers/smtp_sink.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelmar::test {

/// What a fake server does wrong, once, at the first command that begins with `command`. The greeting is the command
/// "(greeting)", and the end of a letter's text is ".".
struct Fault {
    std::string command;
    std::string reply; ///< sent as it stands, in place of obeying
    enum class Then { GoOn, HangUp, FallSilent } then = Then::GoOn;
    std::function<void()> notify; ///< called on the server's thread, before the reply is sent
};

/// A server that behaves well, except for its faults. Set it up, and look at it, only while no client is connected.
class FakeServer {
public:
    int port() const { return peer_.port(); }
    void add(Fault fault) { idle().faults_.push_back(std::move(fault)); }

    /// In place of `testPassword`.
    void acceptPassword(std::string password) { idle().password_ = std::move(password); }

    /// Every command since the last call, with "|" between them.
    std::string takeHeard() { return std::exchange(idle().heard_, {}); }

protected:
    FakeServer() = default;
    virtual ~FakeServer() = default;

    FakeServer& idle();

    /// Gives the reply. A command that begins with "QUIT" is the connection's last.
    virtual std::string obey(const std::string& command) = 0;
    virtual std::optional<std::string> readCommand(PeerLink& link) { return link.readLine(); }

    const std::string& password() const { return password_; }

private:
    void serve(PeerLink& link);
    bool answer(PeerLink& link, const std::string& command);

    std::vector<Fault> faults_;
    std::string heard_;
    std::string password_ = testPassword;
    ScriptedPeer peer_{[this](PeerLink& link) { serve(link); }};
};

class FakePop3Server : public FakeServer {
public:
    /// Letters have CR LF line ends.
    explicit FakePop3Server(std::vector<std::string> letters = {}) : letters_(std::move(letters)) {}
    ~FakePop3Server() override { idle(); }

    std::vector<std::string>& letters() {
        idle();
        return letters_;
    }

    /// It does unless told otherwise (RFC 2449).
    void announcePipelining(bool announces) {
        idle();
        pipelines_ = announces;
    }

private:
    std::string obey(const std::string& command) override;
    std::string obeyAboutLetter(std::string_view verb, std::size_t index);

    std::vector<std::string> letters_;
    std::vector<bool> deleted_;
    bool pipelines_ = true;
};

/// Like real servers, it answers a second MAIL FROM with 503 and keeps the recipients that it has.
class FakeSmtpServer : public FakeServer {
public:
    ~FakeSmtpServer() override { idle(); }

    std::vector<DeliveredLetter> letters() {
        idle();
        return letters_;
    }

private:
    enum class Expecting { Command, Account, Password, Text };

    std::string obey(const std::string& command) override;
    std::string obeyAboutLetter(const std::string& command);
    std::optional<std::string> readCommand(PeerLink& link) override;

    Expecting expecting_ = Expecting::Command;
    DeliveredLetter current_;
    std::vector<DeliveredLetter> letters_;
};

} // namespace quelmar::test
