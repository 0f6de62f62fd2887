#pragma once

#include <string_view>

namespace quelmar::mail {

enum class TransferEncoding { None, QuotedPrintable, Base64, Uuencode };

/// By the value of a Content-Transfer-Encoding field. "7bit", "8bit" and whatever isn't known leave the bytes alone.
TransferEncoding findTransferEncoding(std::string_view name);

} // namespace quelmar::mail
