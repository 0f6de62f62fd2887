/*
 * Holds the command loop that the fake servers share, and the POP3 and SMTP replies given in it.
 * `serve` begins a connection by answering the made-up greeting command, then reads, records and
 * answers commands until the client leaves or `answer` ends it. `answer` looks for a fault first
 * and otherwise sends what `obey` returns, adding the last CR LF. This runs on the peer's thread,
 * so the tests' accessors go through `idle` first.
 */
#include "tests/support/servers/fake_servers.h"

#include "mail/mime/base64.h"
#include "text/strings.h"

#include <algorithm>
#include <utility>

namespace quelmar::test {
namespace {

const std::string greeting = "(greeting)";

// Each of `lines` ends with CR LF. The status line is joined on before dots are doubled, so that a
// dot at the very start is found too: ".a\r\n" becomes "+OK\r\n..a\r\n.".
std::string multiLineReply(const std::string& lines) {
    return text::replaceAll("+OK\r\n" + lines, "\r\n.", "\r\n..") + ".";
}

// "MAIL FROM:<a@b> SIZE=9" gives "a@b".
std::string addressIn(const std::string& command) {
    const auto start = command.find('<') + 1;
    return command.substr(start, command.find('>') - start);
}

} // namespace

// The derived destructors call this as well, because a connection still being served uses `obey`
// and their members.
FakeServer& FakeServer::idle() {
    peer_.waitUntilIdle();
    return *this;
}

void FakeServer::serve(PeerLink& link) {
    // The greeting is answered but not recorded. After "USER ana" and "QUIT", `heard_` is "USER
    // ana|QUIT".
    for (std::optional command = greeting; command && answer(link, *command);) {
        command = readCommand(link);
        if (command)
            heard_ += (heard_.empty() ? "" : "|") + *command;
    }
}

bool FakeServer::answer(PeerLink& link, const std::string& command) {
    // Faults match by prefix, in the order they were added: one for "RETR" strikes at "RETR 2",
    // and a second one for "RETR" waits for the next such command.
    const auto found = std::ranges::find_if(faults_, [&](auto& fault) { return command.starts_with(fault.command); });
    if (found == faults_.end()) {
        link.send(obey(command) + "\r\n");
        return !command.starts_with("QUIT");
    }
    // A copy, since erasing the fault would leave `found` invalid. The command is not obeyed, so a
    // fault at QUIT leaves the marked letters of a POP3 server in place.
    const Fault fault = *found;
    faults_.erase(found);
    if (fault.notify)
        fault.notify();
    link.send(fault.reply);
    if (fault.then == Fault::Then::FallSilent)
        link.ignoreClient();
    return fault.then == Fault::Then::GoOn;
}

std::string FakePop3Server::obey(const std::string& command) {
    const auto verb = command.substr(0, command.find(' '));
    if (verb == greeting || verb == "RSET") {
        // Marks left by a connection that broke off without QUIT are dropped here, and the list is
        // fitted to the letters as they are now.
        deleted_.assign(letters_.size(), false);
    } else if (verb == "PASS" && command != "PASS " + password()) {
        return "-ERR wrong password";
    } else if (verb == "STAT") {
        std::size_t size = 0;
        for (const auto& letter : letters_)
            size += letter.size();
        return "+OK " + std::to_string(letters_.size()) + " " + std::to_string(size);
    } else if (command == "LIST") {
        std::string sizes;
        // Letters keep their numbers while others are marked: with the first of three marked, the
        // list shows 2 and 3.
        for (std::size_t index = 0; index < letters_.size(); ++index)
            if (!deleted_[index])
                sizes += std::to_string(index + 1) + " " + std::to_string(letters_[index].size()) + "\r\n";
        return multiLineReply(sizes);
    } else if (verb == "CAPA") {
        return multiLineReply(pipelines_ ? "USER\r\nPIPELINING\r\n" : "USER\r\n");
    } else if (verb == "QUIT") {
        // Goes backwards, so that erasing a letter does not move those still to be looked at.
        for (auto index = letters_.size(); index-- > 0;)
            if (deleted_[index])
                letters_.erase(letters_.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (verb != "USER" && verb != "PASS") {
        // "DELE 2" gives index 1. Number 0 wraps round to the largest index and is refused as out
        // of range.
        return obeyAboutLetter(verb, std::stoul(command.substr(verb.size())) - 1);
    }
    return "+OK";
}

std::string FakePop3Server::obeyAboutLetter(std::string_view verb, std::size_t index) {
    if (index >= letters_.size() || deleted_[index])
        return "-ERR no such letter";
    const auto& letter = letters_[index];
    if (verb == "LIST")
        return "+OK " + std::to_string(index + 1) + " " + std::to_string(letter.size());
    // The header and its blank line are sent, however many lines of the body are asked for.
    if (verb == "TOP")
        return multiLineReply(letter.substr(0, letter.find("\r\n\r\n") + 4));
    if (verb == "RETR")
        return multiLineReply(letter);
    deleted_[index] = verb == "DELE";
    return "+OK";
}

// After DATA, this takes in the whole text, undoing the doubled dots ("..a" becomes ".a"), and
// returns the final "." as a command. Faults can therefore strike at it, and `obey` stores the
// letter there.
std::optional<std::string> FakeSmtpServer::readCommand(PeerLink& link) {
    auto line = link.readLine();
    if (expecting_ == Expecting::Text) {
        expecting_ = Expecting::Command;
        for (; line && line != "."; line = link.readLine())
            current_.text += line->substr(line->starts_with('.') ? 1 : 0) + "\r\n";
    }
    return line;
}

std::string FakeSmtpServer::obey(const std::string& command) {
    // Each command clears the expectation, and only the login steps and DATA set it again. A fault
    // at DATA skips this, so no text is awaited.
    const auto expected = std::exchange(expecting_, Expecting::Command);
    if (command == greeting || command == "RSET") {
        current_ = {};
        return command == greeting ? "220 ready" : "250 OK";
    }
    if (expected == Expecting::Password)
        return command == mail::encodeBase64(password()) ? "235 welcome" : "535 wrong password";
    // The line after AUTH LOGIN is taken as the account without being checked; only the password
    // is compared.
    if (command == "AUTH LOGIN" || expected == Expecting::Account) {
        expecting_ = expected == Expecting::Account ? Expecting::Password : Expecting::Account;
        return "334 go on";
    }
    if (command.starts_with("EHLO"))
        return "250-hello\r\n250 AUTH LOGIN";
    if (command.starts_with("HELO"))
        return "250 hello";
    return command.starts_with("QUIT") ? "221 bye" : obeyAboutLetter(command);
}

std::string FakeSmtpServer::obeyAboutLetter(const std::string& command) {
    if (command.starts_with("MAIL FROM:")) {
        if (!current_.sender.empty())
            return "503 nested MAIL command";
        current_.sender = addressIn(command);
    } else if (command.starts_with("RCPT TO:")) {
        current_.recipients += (current_.recipients.empty() ? "" : " ") + addressIn(command);
    } else if (command == "DATA") {
        expecting_ = Expecting::Text;
        return "354 go on";
    } else if (command == ".") {
        // Leaves an empty letter behind, ready for the next MAIL FROM on the same connection.
        letters_.push_back(std::exchange(current_, {}));
    } else {
        return "502 not implemented";
    }
    return "250 OK";
}

} // namespace quelmar::test
