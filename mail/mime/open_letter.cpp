/*
 * Loads a letter file, has its part tree built, and decodes the body of a leaf on request. The
 * leaf's line indexes mark out its stored bytes, which go decoded to a sink, in pieces where the
 * encoding allows it. Read errors and damaged uuencoding come back as results.
 */
#include "mail/mime/open_letter.h"

#include "mail/mime/base64.h"
#include "mail/mime/header_parser.h"
#include "mail/mime/quoted_printable.h"
#include "mail/mime/transfer_encoding.h"
#include "mail/mime/uuencode.h"

namespace quelmar::mail {
namespace {

/// Hands `encoded` over in pieces of whole lines, none much larger than a block unless a line is.
void forEachBlock(std::string_view encoded, const ByteSink& use) {
    constexpr std::size_t blockSize = 64 * 1024;
    while (!encoded.empty()) {
        // The search starts at index 65536, so a block ends with the first line feed from there on
        // and has at least 65537 bytes; without such a feed, the rest goes whole.
        const auto lineFeed = encoded.find('\n', blockSize);
        const auto block = lineFeed == std::string_view::npos ? encoded : encoded.substr(0, lineFeed + 1);
        use(block);
        encoded.remove_prefix(block.size());
    }
}

} // namespace

Result<> decodeBody(std::string_view encoded, std::string_view transferEncoding, const ByteSink& sink) {
    switch (findTransferEncoding(transferEncoding)) {
    case TransferEncoding::None: sink(encoded); break;
    case TransferEncoding::QuotedPrintable:
        forEachBlock(encoded, [&](std::string_view block) { sink(decodeQuotedPrintable(block)); });
        break;
    case TransferEncoding::Base64:
        // One decoder serves all the blocks, as a group of four characters may run on past a line
        // end.
        forEachBlock(encoded,
                     [&, decoder = Base64Decoder()](std::string_view block) mutable { sink(decoder.decode(block)); });
        break;
    case TransferEncoding::Uuencode: return uudecode(encoded, sink);
    }
    return {};
}

Result<> OpenLetter::decodePart(const TEstrutura& leaf, const ByteSink& sink) const {
    return decodeBody(encodedBody(leaf), leaf.transferEncoding, sink);
}

Result<std::string> OpenLetter::decodePartText(const TEstrutura& leaf, TextConversion toUtf8) const {
    std::string bytes;
    // The pieces are joined before conversion, because one may end inside a multibyte character.
    if (const auto decoded = decodePart(leaf, [&](std::string_view piece) { bytes += piece; }); !decoded)
        return decoded.error();
    return toUtf8(bytes, leaf.charset);
}

std::string OpenLetter::fieldInUtf8(std::string_view name) const {
    const auto& root = *tree_.root;
    HeaderReader header(lines_.bytes(root.headerFirstLine, root.bodyFirstLine - 1));
    return parseFieldInUtf8(header, name);
}

/// The line end before a delimiter belongs to the delimiter (RFC 2046, 5.1.1).
std::string_view OpenLetter::encodedBody(const TEstrutura& leaf) const {
    const auto body = lines_.bytes(leaf.bodyFirstLine, leaf.lastLine);
    // Only the whole letter has no parent; no delimiter follows it, so its last line end is
    // content.
    return leaf.parent ? withoutFinalBreak(body) : body;
}

Result<OpenLetter> openLetter(const platform::FileSystem& files, std::string_view path,
                              const std::function<void(const LetterLines&)>& beforeParsing) {
    const auto file = files.info(path);
    auto lines = file ? loadLinesFile(files, path) : file.error();
    if (!lines)
        return lines.error();
    // The lines move into the letter next, so the callback must not keep a reference to them.
    if (beforeParsing)
        beforeParsing(*lines);
    OpenLetter letter(*std::move(lines));
    letter.root().letter->setFile(*file);
    return letter;
}

} // namespace quelmar::mail
