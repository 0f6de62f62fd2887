#pragma once

#include "mail/mime/header_reader.h"
#include "mail/mime/letter_records.h"

// Each of these reads a header to its end and makes a node of it, still without a number or a range of lines.
// A field that comes twice keeps its first value, but for Delivered-To, which keeps its last. Nothing malformed stops
// them.

namespace quelmar::mail {

/// A letter node. The SMTP envelope at the top of a prepared letter gives its blind copies.
TEstrutura parseLetterHeader(HeaderReader& header);

/// Makes no node, but only what `parseLetterHeader` would put in this member, which is that of a plain field such as
/// Subject. That is quicker, for sorting.
std::string parseLetterField(HeaderReader& header, std::string TCarta::*member);

/// The first field of this name, decoded to UTF-8 as the record's fields are to Latin-1, so that characters beyond
/// Latin-1 stay; empty when there is none.
std::string parseFieldInUtf8(HeaderReader& header, std::string_view name);

/// A part node. Its file name is that of the last field to give one.
TEstrutura parsePartHeader(HeaderReader& header);

} // namespace quelmar::mail
