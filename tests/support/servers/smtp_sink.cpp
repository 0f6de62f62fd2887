/*
 * Starts an SMTP server in Python as a child process on three reserved ports, and reads back the
 * letters that it leaves as numbered files in the temporary folder.
 */
#include "tests/support/servers/smtp_sink.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quelmar::test {

// Debian's own interpreter, since another one in PATH would not see Debian's aiosmtpd.
SmtpSink::SmtpSink(const Certificate& certificate)
    : server_({"/usr/bin/python3", QUELMAR_SMTP_SINK, folder_.path(), certificate.file(), certificate.keyFile(),
               testAccount, testPassword, std::to_string(openPort()), std::to_string(startTlsPort()),
               std::to_string(tlsPort())}) {
    // Only the TLS port is probed. The wait also ends if the process does, which the second check
    // turns into an error.
    if (!eventually([&] { return !server_.isRunning() || tls_.isServed(); }) || !server_.isRunning())
        throw std::runtime_error("aiosmtpd did not start");
}

std::vector<DeliveredLetter> SmtpSink::letters() const {
    std::vector<DeliveredLetter> letters;
    // Files are numbered from 1: after two letters, file 3 is tried, and its absence ends the
    // loop.
    while (std::ifstream file{folder_.path() / std::to_string(letters.size() + 1), std::ios::binary}) {
        auto& letter = letters.emplace_back();
        std::getline(file, letter.sender);
        std::getline(file, letter.recipients);
        std::getline(file, letter.mailOptions);
        std::ostringstream text;
        text << file.rdbuf();
        letter.text = text.str();
    }
    return letters;
}

} // namespace quelmar::test
