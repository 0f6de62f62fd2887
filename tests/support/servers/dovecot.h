#pragma once

#include "tests/support/child_process.h"
#include "tests/support/private_home.h"
#include "tests/support/servers/account.h"
#include "tests/support/servers/certificate.h"
#include "tests/support/servers/port.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::test {

/// A private Dovecot on loopback, with one mailbox, that of `testAccount`. It never runs as root.
class Dovecot {
public:
    /// What is submitted goes on to `relayPort`, the open port of an `SmtpSink`.
    explicit Dovecot(const Certificate& certificate, int relayPort = 25);
    ~Dovecot();

    int pop3Port() const { return pop3_.number(); }
    int pop3TlsPort() const { return pop3Tls_.number(); }
    int submissionPort() const { return submission_.number(); } ///< in the clear, or with STARTTLS
    int submissionTlsPort() const { return submissionTls_.number(); }

    /// Puts a letter in the mailbox, after those already there.
    void deliver(std::string_view letter);

    std::size_t letterCount() const;

private:
    std::string configuration(const Certificate& certificate, int relayPort) const;
    std::filesystem::path mailbox() const { return folder_.path() / "Maildir"; }

    TemporaryFolder folder_;
    Port pop3_;
    Port pop3Tls_;
    Port submission_;
    Port submissionTls_;
    int delivered_ = 0;
    std::optional<ChildProcess> server_;
};

} // namespace quelmar::test
