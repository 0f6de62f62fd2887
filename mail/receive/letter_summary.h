#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// What the user is told of a letter that is still on the server.
struct LetterSummary {
    std::string name;
    std::string address;
    std::string subject;
    std::string date;
    std::string replyTo;
    bool hasBoundary = false; ///< so it probably has attachments
    std::uint64_t size = 0;
};

LetterSummary summariseLetter(std::string_view header, std::uint64_t size);

} // namespace quelmar::mail
