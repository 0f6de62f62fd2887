/*
 * Fills a draft from a letter that is already open: the copies of a reply, the parts of a forward,
 * or the whole of a prepared letter that is edited again. carryParts walks the tree of embedded
 * letters and has copyPart turn each node that it keeps into header and body text. The leaf that
 * becomes the draft's own text is skipped, and it is known by its address, so the pointer must
 * come from the same open letter.
 */
#include "mail/compose/source_letter.h"

#include "mail/mime/base64.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_reader.h"
#include "mail/mime/quoted_printable.h"
#include "mail/reading/quoting.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

using text::concat;

HeaderReader headerOf(const OpenLetter& letter, const TEstrutura& node) {
    return HeaderReader(letter.lines().bytes(node.headerFirstLine, node.bodyFirstLine - 1));
}

// A node lies within itself, and a null one within nothing.
bool liesWithin(const TEstrutura* inner, const TEstrutura& outer) {
    while (inner && inner != &outer)
        inner = inner->parent;
    return inner != nullptr;
}

/// The body as base64, when it has lines that no server would take or that aren't lines at all.
std::optional<std::string> reencodeIfUnfit(const OpenLetter& letter, const TEstrutura& node) {
    bool isUnfit = text::equalsIgnoringCase(node.transferEncoding, "binary");
    for (int line = node.bodyFirstLine; line <= node.lastLine; ++line)
        isUnfit |= isTooLongForMail(letter.lines()[line]);
    std::string bytes;
    // If the body can't be decoded, the result is empty as well, and copyPart takes the lines as
    // they stand.
    if (!isUnfit || !letter.decodePart(node, [&](std::string_view piece) { bytes += piece; }))
        return {};

    // A multiple of three, so a full slice becomes 64 characters without padding and the lines
    // form one base64 stream. A body of 100 bytes gives slices of 48, 48 and 4, and only the last
    // is padded.
    constexpr std::size_t bytesPerLine = 48;
    std::string lines;
    for (std::size_t at = 0; at < bytes.size(); at += bytesPerLine)
        lines += encodeBase64(bytes.substr(at, bytesPerLine)) + '\n';
    return lines;
}

/// Of a letter that is all one part, only the fields that describe its content are kept.
std::string copyPart(const OpenLetter& letter, const TEstrutura& node) {
    const auto reencoded = reencodeIfUnfit(letter, node);
    std::string part;
    for (auto header = headerOf(letter, node); const auto field = header.readHeaderField();) {
        const bool isOfContent =
            node.part ? !field->name.empty() : text::startsWithIgnoringCase(field->name, "Content-");
        // The old encoding would contradict the new base64 body, so it is dropped here and
        // replaced below.
        if (isOfContent && !(reencoded && field->isNamed("Content-Transfer-Encoding")))
            part += concat(field->name, ":", withoutFinalBreak(field->folded), "\n");
    }
    if (reencoded)
        return concat(part, "Content-Transfer-Encoding: base64\n\n", *reencoded);
    return concat(part, "\n", letter.lines().bytes(node.bodyFirstLine, node.lastLine));
}

/// `textLeaf` is left out; it may be null.
void carryParts(const OpenLetter& letter, const TEstrutura& letterNode, const TEstrutura* textLeaf, Draft& draft) {
    const auto carry = [&](const TEstrutura& node) {
        if (&node == textLeaf)
            return;
        draft.makeMimeBoundary();
        draft.carriedParts.push_back(copyPart(letter, node));
    };
    if (letterNode.letter->parts.empty())
        carry(letterNode);
    for (const auto& node : letterNode.letter->parts) {
        const auto& embedded = node->part->embedded;
        // An embedded letter is opened up when it is a multipart, or when the text leaf is
        // somewhere inside it: copied whole, it would bring that text along a second time.
        if (embedded && (!node->boundary.empty() || liesWithin(textLeaf, *embedded)))
            carryParts(letter, *embedded, textLeaf, draft);
        else
            carry(letterNode.boundary.empty() ? letterNode : *node); // A bare message's part has no header of its own.
    }
}

/// `TCarta::subject` has lost its brackets and repeated prefixes, which an edit must keep.
std::string readWholeSubject(const OpenLetter& letter) {
    for (auto header = headerOf(letter, letter.root()); const auto field = header.readHeaderField();)
        if (field->isNamed("Subject"))
            return decodeHeaderText(field->value());
    return {};
}

} // namespace

AddressList collectReplyCopies(const TCarta& letter) {
    // A To with a single address adds nothing. With "c" in Cc and "a,b" in To, the list is read
    // from "c,a,b".
    return parseAddressList(splitAddresses(letter.to).size() > 1 ? concat(letter.cc, ",", letter.to) : letter.cc);
}

void carryForwardedParts(const OpenLetter& letter, Draft& draft) {
    // Relies on the letter having at least one leaf.
    const auto* first = letter.leafParts().front();
    carryParts(letter, letter.root(), isPlainText(*first) ? first : nullptr, draft);
}

Result<Draft> reopenPreparedLetter(const OpenLetter& letter) {
    const auto& fields = *letter.root().letter;
    Draft draft;
    draft.recipient = joinAddresses(splitAddresses(fields.to));
    // Both forms are split and joined in the same way, so that they differ in their characters and
    // not in their separators.
    draft.recipientWords = OriginalWords::of(joinAddresses(splitAddresses(letter.fieldInUtf8("To"))), draft.recipient);
    draft.carbonCopyList = parseAddressList(fields.cc);
    draft.blindCopyList = parseAddressList(fields.bcc);
    draft.subject = readWholeSubject(letter);
    draft.subjectWords = OriginalWords::of(letter.fieldInUtf8("Subject"), draft.subject);

    const auto* first = letter.leafParts().front();
    const bool isHtml = text::equalsIgnoringCase(first->mediaType, "text/html");
    if (isHtml)
        draft.textType = "text/html";
    const bool isText = isHtml || isPlainText(*first);
    if (isText) {
        const auto decoded = letter.decodePartText(*first);
        // Without its text the letter can't be made again, so the whole reopening fails rather
        // than giving a draft with an empty text.
        if (!decoded)
            return decoded.error();
        // In a multipart, the line break before a boundary belongs to the boundary, so the last
        // line of the text gets its break back: "Oi" becomes "Oi\n". A text that is the whole
        // letter has no parent and gets none.
        draft.text = text::replaceAll(*decoded, "\r\n", "\n") + (first->parent ? "\n" : "");
    }
    carryParts(letter, letter.root(), isText ? first : nullptr, draft);
    return draft;
}

} // namespace quelmar::mail
