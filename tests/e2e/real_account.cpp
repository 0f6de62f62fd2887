/*
 * Prepares a mail account for the end-to-end tests, and letters to go with it. The constructor
 * points the program at the test's own servers, and storePasswords adds the passwords; both come
 * before startAtMainMenu launches the program.
 */
#include "tests/e2e/real_account.h"

#include "mail/mime/base64.h"
#include "text/strings.h"

#include <algorithm>
#include <random>

namespace quelmar::test {

RealAccount::RealAccount() {
    // OpenSSL takes trusted certificates from the file that this variable names. It must be set
    // before start hands the environment to the program.
    environment.push_back("SSL_CERT_FILE=" + certificate.file().string());
    set("SERVIDORPOP3", "localhost");
    set("PORTAPOP3", std::to_string(dovecot.pop3TlsPort()));
    set("SERVIDORSMTP", "localhost");
    set("PORTASMTP", std::to_string(dovecot.submissionTlsPort()));
    set("USASSL", "SIM");
    set("SMTPCOMSENHA", "SIM");
    set("CONTAUSUARIO", testAccount);
    set("NOMEUSUARIO", "Ana Lima");
    set("ENDERUSUARIO", "ana@exemplo.br");
}

// In the form of earlier installations, which needs no keyring.
void RealAccount::storePasswords() {
    set("SCCVPOP3", mail::encodeBase64(testPassword));
    set("SCCVSMTP", mail::encodeBase64(testPassword));
}

void RealAccount::startAtMainMenu() {
    start();
    see("Qual sua opção?");
}

std::string asPrepared(const DeliveredLetter& letter) {
    std::string prepared = text::concat("MAIL FROM:<", letter.sender, ">\r\n");
    for (const auto recipient : text::split(letter.recipients, ' '))
        prepared += text::concat("RCPT TO:<", recipient, ">\r\n");
    // The final dot needs a line of its own, so a text without a last line break gets one.
    return text::concat(prepared, "DATA\r\n", letter.text, letter.text.ends_with("\r\n") ? "" : "\r\n", ".\r\n");
}

std::string makeLetter(int number, std::size_t size) {
    std::string letter = "From: Bia <bia@exemplo.br>\r\nTo: ana@exemplo.br\r\nDate: Fri, 5 Jan 2024 14:22:33 -0300\r\n"
                         "Subject: Carta " +
                         std::to_string(number) + "\r\n\r\n";
    // Seed 0 would act as seed 1 in this generator, so adding 1 keeps letters 0 and 1 apart.
    std::minstd_rand random(number + 1);
    // 57 bytes fill a base64 line of 76 characters without padding. The letter may end up to 77
    // bytes past the size asked for.
    for (std::string bytes(57, ' '); letter.size() < size; letter += mail::encodeBase64(bytes) + "\r\n")
        std::ranges::generate(bytes, [&] { return static_cast<char>(random() >> 8); });
    return letter;
}

} // namespace quelmar::test
