#pragma once

#include "tests/support/child_process.h"
#include "tests/support/private_home.h"
#include "tests/support/servers/account.h"
#include "tests/support/servers/certificate.h"
#include "tests/support/servers/port.h"

#include <string>
#include <vector>

namespace quelmar::test {

struct DeliveredLetter {
    std::string sender;
    std::string recipients;       ///< with a blank between them
    std::string text;             ///< as it was before its dots were doubled
    std::string mailOptions = {}; ///< of MAIL FROM, such as "BODY=8BITMIME"

    bool operator==(const DeliveredLetter&) const = default;
};

/// A private aiosmtpd that keeps what it is sent. Logging in as `testAccount` is optional, and the user "ninguem" of
/// any domain is refused as a recipient.
class SmtpSink {
public:
    explicit SmtpSink(const Certificate& certificate);

    int openPort() const { return open_.number(); }
    int startTlsPort() const { return startTls_.number(); } ///< takes nothing before STARTTLS
    int tlsPort() const { return tls_.number(); }

    /// In the order of their arrival.
    std::vector<DeliveredLetter> letters() const;

private:
    TemporaryFolder folder_;
    Port open_;
    Port startTls_;
    Port tls_;
    ChildProcess server_;
};

} // namespace quelmar::test
