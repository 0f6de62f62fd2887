#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmar::test {

/// A prepared letter as Python's `email` package reads it. Texts are UTF-8.
struct ReadBack {
    using Texts = std::vector<std::string>;

    Texts envelope; ///< the addresses of its RCPT TO lines
    Texts from;     ///< each "name <address>"
    Texts to;
    Texts cc;
    Texts replyTo;
    Texts wordsRead; ///< each address field, "name: value", as a reader that follows RFC 2047, 6.2 decodes it
    std::string subject;
    std::string messageId;
    std::string text; ///< of the first part, with line feeds

    /// Of the other parts: "type name", and the decoded bytes.
    Texts partNames;
    Texts partBytes;
};

/// Fails the test when a line is too long for a server, a header line longer than 78 (76 with encoded words) where it
/// could fold, or a quoted-printable line longer than 76, or when the structure or a header field is faulty.
ReadBack readBack(std::string_view preparedLetter);

} // namespace quelmar::test
