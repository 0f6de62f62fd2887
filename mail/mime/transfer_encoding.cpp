/*
 * Looks up the encoding that a header field names in a small table, where several spellings of
 * uuencode share one value.
 */
#include "mail/mime/transfer_encoding.h"

#include "text/strings.h"

#include <utility>

namespace quelmar::mail {
namespace {

constexpr std::pair<std::string_view, TransferEncoding> encodings[] = {
    {"quoted-printable", TransferEncoding::QuotedPrintable},
    {"base64", TransferEncoding::Base64},
    {"x-uuencode", TransferEncoding::Uuencode},
    {"uuencode", TransferEncoding::Uuencode},
    {"x-uue", TransferEncoding::Uuencode},
};

} // namespace

TransferEncoding findTransferEncoding(std::string_view name) {
    for (const auto& [knownName, encoding] : encodings)
        if (text::equalsIgnoringCase(name, knownName))
            return encoding;
    // An empty name ends here too, so a part without the field is taken as unencoded.
    return TransferEncoding::None;
}

} // namespace quelmar::mail
