/*
 * Turns a draft into the lines of a prepared letter: envelope, header fields, body, closing dot.
 * Without a MIME boundary the body is the text alone; with one, the text comes first, then the
 * carried parts, then the attachments. The text's content type lines follow directly on the header
 * fields or on a delimiter, so the order of the writes is the format itself.
 */
#include "mail/compose/letter_builder.h"

#include "mail/compose/attachment_part.h"
#include "mail/compose/letter_head.h"
#include "mail/mime/quoted_printable.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

using platform::OutputFile;
using text::concat;

struct LabelledText {
    std::string bytes;
    std::string_view charset;
};

// Bytes that aren't valid UTF-8 are passed on unchanged as Latin-1. Otherwise "é" (C3 A9) shrinks
// to E9, while a text with "€" stays UTF-8, as Latin-1 has no such character.
LabelledText inNarrowestCharset(std::string_view bytes) {
    if (!text::isValidUtf8(bytes))
        return {std::string(bytes), "iso-8859-1"};
    const auto utf8 = text::withoutByteOrderMark(bytes);
    if (text::fitsLatin1(utf8))
        return {text::convertUtf8ToLatin1(utf8), "iso-8859-1"};
    return {std::string(utf8), "utf-8"};
}

void writeTextHeader(OutputFile& letter, std::string_view type, const LabelledText& body, bool isEncoded) {
    // Unencoded ASCII needs neither a charset nor a transfer encoding.
    const bool isLabelled = isEncoded || !text::isAscii(body.bytes);
    letter.writeLine(concat("Content-Type: ", type, isLabelled ? concat(";     charset=", body.charset) : ""));
    if (isLabelled)
        letter.writeLine(concat("Content-Transfer-Encoding: ", isEncoded ? "quoted-printable" : "8bit"));
    if (isEncoded)
        letter.writeLine("X-MIME-Autoconverted: from 8bit to quoted-printable");
    // The blank line ends the header; what follows is body.
    letter.writeLine();
}

void writeTextPart(OutputFile& letter, const Draft& draft) {
    const auto body = inNarrowestCharset(draft.text);
    const auto lines = text::splitLines(body.bytes);
    // A lone dot goes as "=2E", so that only the last line of the prepared letter is one; it arrives as typed.
    const auto isUnfit = [](std::string_view line) { return isTooLongForMail(line) || line == "."; };
    // Only bulk HTML whose lines all fit goes out as it is.
    const bool isEncoded = draft.style != LetterStyle::Bulk || draft.textType != "text/html" ||
                           std::any_of(lines.begin(), lines.end(), isUnfit);
    writeTextHeader(letter, draft.textType, body, isEncoded);
    for (const auto line : lines)
        letter.writeLine(isEncoded ? encodeQuotedPrintable(line) : line);
    if (lines.empty())
        letter.writeLine();
}

Result<> writeParts(const platform::FileSystem& files, OutputFile& letter, const Draft& draft,
                    const BuildListener& listener) {
    // With boundary "B", parts are separated by "--B" and the last is closed by "--B--".
    const auto delimiter = "--" + draft.mimeBoundary;
    letter.writeLine("Content-Type: multipart/mixed;");
    letter.writeLine(concat("        boundary=\"", draft.mimeBoundary, "\""));
    letter.writeLine();
    letter.writeLine(delimiter);
    writeTextPart(letter, draft);

    for (const auto& part : draft.carriedParts) {
        letter.writeLine(delimiter);
        // A carried part brings its own header and encoding, so its lines are copied without a new
        // header.
        for (std::string_view rest = part; !rest.empty();)
            letter.writeLine(text::takeLine(rest));
    }
    for (const auto& attachment : draft.attachments) {
        // Opened before the delimiter is written, so a file that can't be opened leaves no empty
        // part behind.
        auto source = files.open(attachment.path);
        if (!source) {
            listener.onUnopenedAttachment(attachment);
            continue;
        }
        letter.writeLine(delimiter);
        if (const auto written = writeAttachmentPart(letter, attachment, *source, listener.progress); !written)
            return written;
    }
    letter.writeLine(delimiter + "--");
    return {};
}

} // namespace

Result<> writePreparedLetter(const platform::FileSystem& files, OutputFile letter, const Draft& draft,
                             const platform::LocalTime& now, const BuildListener& listener) {
    writeEnvelope(letter, draft);
    writeHeaderFields(letter, draft, now);
    // Carried parts and attachments are written only when there is a boundary, so makeMimeBoundary
    // has to run before this for a draft that has them.
    if (draft.mimeBoundary.empty())
        writeTextPart(letter, draft);
    else if (const auto written = writeParts(files, letter, draft, listener); !written)
        return written;
    // Ends the message for SMTP. The early return above skips the commit.
    letter.writeLine(".");
    return letter.commit();
}

} // namespace quelmar::mail
