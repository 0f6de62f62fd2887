#pragma once

#include "mail/progress.h"
#include "platform/file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// Padded with "=", and all on one line.
std::string encodeBase64(std::string_view bytes);

/// Characters outside the alphabet are skipped, and nothing after the first "=" is read.
std::string decodeBase64(std::string_view encoded);

/// `decodeBase64` for a text that comes in pieces, which may be cut anywhere.
class Base64Decoder {
public:
    /// The bytes that this piece completes.
    std::string decode(std::string_view piece);

private:
    std::uint32_t bits_ = 0;
    unsigned bitCount_ = 0;
    bool hasEnded_ = false;
};

/// Encodes the rest of `source` as lines of 64 characters, a block at a time. Progress counts the bytes read.
Result<> writeFileAsBase64Lines(platform::InputFile& source, platform::OutputFile& destination,
                                const Progress& progress = ignoreProgress);

} // namespace quelmar::mail
