#pragma once

#include "tests/e2e/real_desktop.h"
#include "tests/support/servers/dovecot.h"
#include "tests/support/servers/smtp_sink.h"

namespace quelmar::test {

/// The real program with an account on a Dovecot of its own, over TLS. What it sends ends up in `sink`.
class RealAccount : public RealDesktop {
protected:
    RealAccount();

    /// A setting of the client's section.
    void set(std::string_view key, std::string_view value) { set("QUELMAR", key, value); }
    using RealDesktop::set;

    /// Without this, the program asks for them.
    void storePasswords();

    /// `start`, and waits for the main menu.
    void startAtMainMenu();

    static constexpr std::string_view inbox = R"(c:\zelvin\recebidas)";
    static constexpr std::string_view outbox = R"(c:\zelvin\enviadas)";

    Certificate certificate;
    SmtpSink sink{certificate};
    Dovecot dovecot{certificate, sink.openPort()};
};

/// A letter that the sink was given, as a prepared letter for `readBack`.
std::string asPrepared(const DeliveredLetter& letter);

/// A letter of about that size whose lines, like those of base64, don't repeat. The number is in its subject.
std::string makeLetter(int number, std::size_t size);

} // namespace quelmar::test
