/*
 * Rewrites a letter as its lines pass through, with the kind of body being read as its state.
 * Header lines are held until the blank line, because the fields together decide what the header
 * must say and how the body goes. Each multipart header adds its boundary to a stack, and each
 * delimiter line cuts that stack back and sets the state for what follows. The caller ends with
 * `finish`, or a header still held is lost.
 */
#include "mail/mime/seven_bit.h"

#include "mail/mime/header_parser.h"
#include "mail/mime/quoted_printable.h"
#include "mail/mime/transfer_encoding.h"
#include "text/strings.h"

#include <algorithm>
#include <utility>

namespace quelmar::mail {
namespace {

constexpr std::string_view lineEnd = "\r\n";

/// The header without its Content-Transfer-Encoding, and then with this one.
std::string withTransferEncoding(std::string_view header, std::string_view encoding) {
    std::string rewritten;
    HeaderReader reader(header);
    while (const auto field = reader.readHeaderField()) {
        if (field->name.empty())
            rewritten += field->folded;
        else if (!field->isNamed("Content-Transfer-Encoding"))
            rewritten += text::concat(field->name, ":", field->folded);
    }
    // The first line end closes the field, the second is the blank line that ends the header.
    return text::concat(rewritten, "Content-Transfer-Encoding: ", encoding, lineEnd, lineEnd);
}

} // namespace

bool hasEightBitBytes(std::string_view bytes) {
    return std::ranges::any_of(bytes, [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

std::string SevenBitConverter::convertLine(std::string_view line) {
    // Asked before the state is looked at, since a delimiter counts in any body, and the call
    // itself changes `body_`.
    if (isDelimiter(line)) // It ends a header too, if one has no body.
        return text::concat(std::exchange(header_, {}), line, lineEnd);
    switch (body_) {
    case Body::Header: header_.append(line).append(lineEnd); return line.empty() ? endHeader() : std::string();
    case Body::Encoded: return text::concat(encodeQuotedPrintable(line), lineEnd);
    default: return text::concat(line, lineEnd);
    }
}

std::string SevenBitConverter::finish() {
    return std::exchange(header_, {});
}

std::string SevenBitConverter::endHeader() {
    auto header = std::exchange(header_, {});
    HeaderReader reader(header);
    const auto node = parsePartHeader(reader);
    const bool isUnencoded = findTransferEncoding(node.transferEncoding) == TransferEncoding::None;
    // True for "8bit", for one. A multipart or message without the field needs no rewriting, as
    // 7bit is the default.
    const bool saysEightBit = isUnencoded && !node.transferEncoding.empty() &&
                              !text::equalsIgnoringCase(text::trim(node.transferEncoding), "7bit");

    if (!node.boundary.empty() && text::startsWithIgnoringCase(node.mediaType, "multipart/")) {
        boundaries_.push_back(node.boundary);
        body_ = Body::Preamble;
    } else if (isUnencoded && isMessageType(node.mediaType)) {
        body_ = Body::Header; // A message may not be encoded (RFC 2046, 5.2.1), but its parts may.
    } else {
        // A leaf that goes unencoded is converted even if its text is plain ASCII, since its lines
        // haven't been seen yet.
        body_ = isUnencoded ? Body::Encoded : Body::Plain;
        return body_ == Body::Encoded ? withTransferEncoding(header, "quoted-printable") : header;
    }
    return saysEightBit ? withTransferEncoding(header, "7bit") : header;
}

/// The outermost multipart that the delimiter belongs to takes it, and ends the parts inside (RFC 2046, 5.1.1).
bool SevenBitConverter::isDelimiter(std::string_view line) {
    if (!line.starts_with("--"))
        return false;
    const auto key = text::trimRight(line.substr(2));
    for (std::size_t index = 0; index < boundaries_.size(); ++index) {
        const std::string_view boundary = boundaries_[index];
        const bool isClosing = key == text::concat(boundary, "--");
        if (key != boundary && !isClosing)
            continue;
        // With "a" outside "b", "--a" leaves "a" and starts a part header, while "--a--" leaves
        // nothing and starts the epilogue.
        boundaries_.resize(isClosing ? index : index + 1);
        body_ = isClosing ? Body::Preamble : Body::Header;
        return true;
    }
    return false;
}

} // namespace quelmar::mail
