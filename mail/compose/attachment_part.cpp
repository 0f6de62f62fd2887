#include "mail/compose/attachment_part.h"

#include "mail/compose/text_survey.h"
#include "mail/mime/base64.h"
#include "mail/mime/content_types.h"
#include "mail/mime/quoted_printable.h"
#include "mail/mime/uuencode.h"
#include "platform/path.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

using platform::InputFile;
using platform::OutputFile;
using text::concat;

constexpr std::string_view messageType = "message/rfc822";
constexpr std::string_view bytesType = "application/octet-stream";

/// How a file really travels.
struct Packing {
    AttachmentKind kind;
    std::string_view type;
    std::string_view charset;  ///< empty for none
    std::string_view encoding; ///< empty for none
};

/// Reads from the start of the file to its end, or until `take` answers false.
Result<> readBlocks(InputFile& source, const Progress& progress, const std::function<bool(std::string_view)>& take) {
    std::vector<char> buffer(std::size_t{64} * 1024);
    source.seek(0);
    for (std::size_t done = 0; progress(done); done += buffer.size()) {
        const auto block = source.read(buffer);
        if (!block)
            return block.error();
        if (block->empty() || !take(*block))
            return {};
    }
    return Error::Cancelled;
}

Packing packText(AttachmentKind kind, std::string_view type, const TextSurvey& survey) {
    // Only of a text may the line ends change on the way (RFC 2046, 4.1.1).
    const bool isText = type.starts_with("text/");
    if (!survey.survivesAsLines() || (survey.hasBareLineFeeds() && !isText && type != messageType)) {
        // A message may not be encoded (RFC 2046, 5.2.1), so it goes as mere bytes.
        return {AttachmentKind::Base64, type == messageType ? bytesType : type,
                isText && !survey.isBinary() ? survey.charset() : "", "base64"};
    }
    if (kind == AttachmentKind::QuotedPrintable)
        return {kind, type, survey.charset(), "quoted-printable"};
    return survey.isAscii() ? Packing{kind, type, "us-ascii", ""} : Packing{kind, type, survey.charset(), "8bit"};
}

Result<Packing> choosePacking(const Attachment& attachment, InputFile& source, const Progress& progress) {
    const auto type = attachment.type == unknownMimeType ? bytesType : attachment.type;
    const auto kind = type == messageType ? AttachmentKind::Unchanged : attachment.kind;
    if (kind == AttachmentKind::Base64 || kind == AttachmentKind::Uuencode)
        return Packing{kind, type, "", kind == AttachmentKind::Base64 ? "base64" : "x-uuencode"};

    TextSurvey survey;
    const auto surveyed = readBlocks(source, progress, [&](std::string_view block) {
        survey.read(block);
        return !survey.isBinary();
    });
    if (!surveyed)
        return surveyed.error();
    source.seek(0);
    return packText(kind, type, survey);
}

bool canStandInQuotes(std::string_view name) {
    return text::isAscii(name) && !text::contains(name, "=?") &&
           std::none_of(name.begin(), name.end(), [](char c) { return text::isControl(c) || c == '"' || c == '\\'; });
}

std::string percentEncode(std::string_view bytes) {
    std::string encoded;
    for (const char c : bytes) {
        if (text::isAsciiLetter(c) || text::isDigit(c) || text::contains("-._", c))
            encoded += c;
        else
            encoded += encodeHexEscape(c, '%');
    }
    return encoded;
}

constexpr std::string_view parameterIndent = "    ";

/// The longest parameter that has a line of its own, with the ";" after it.
constexpr std::size_t longestParameter = longestHeaderLine - parameterIndent.size() - 1;

constexpr bool isUtf8Continuation(char c) {
    return (text::codeOf(c) & 0xC0) == 0x80;
}

/// The name as one parameter where that fits on a line, else in numbered pieces that each do (RFC 2231, 3). A name
/// that isn't plain goes in the form of RFC 2231, 4: an encoded word may not stand in quotes (RFC 2047, 5). No piece
/// splits a character.
std::vector<std::string> nameParameters(std::string_view key, std::string_view utf8Name) {
    const bool isPlain = canStandInQuotes(utf8Name);
    const auto whole = isPlain ? concat(key, "=\"", utf8Name, "\"") : concat(key, "*=utf-8''", percentEncode(utf8Name));
    if (whole.size() <= longestParameter)
        return {whole};

    std::vector<std::string> pieces;
    const std::size_t closing = isPlain ? 1 : 0;
    for (auto rest = utf8Name; !rest.empty();) {
        const auto number = std::to_string(pieces.size());
        auto piece =
            isPlain ? concat(key, "*", number, "=\"") : concat(key, "*", number, "*=", pieces.empty() ? "utf-8''" : "");
        const auto start = piece.size();
        while (!rest.empty()) {
            auto length = std::size_t{1};
            while (length < rest.size() && isUtf8Continuation(rest[length]))
                ++length;
            const auto character =
                isPlain ? std::string(rest.substr(0, length)) : percentEncode(rest.substr(0, length));
            if (piece.size() > start && piece.size() + character.size() + closing > longestParameter)
                break;
            piece += character;
            rest.remove_prefix(length);
        }
        pieces.push_back(isPlain ? piece + '"' : piece);
    }
    return pieces;
}

/// The first parameter stands beside the field's name where it fits there, and each other on a line of its own, so
/// that no line passes 78 (RFC 5322, 2.1.1).
void writeField(OutputFile& letter, std::string_view head, const std::vector<std::string>& parameters) {
    std::string line(head);
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const auto& parameter = parameters[index];
        if (index == 0 && line.size() + 2 + parameter.size() + 1 <= longestHeaderLine) {
            line += concat("; ", parameter);
            continue;
        }
        letter.writeLine(line + ";");
        line = concat(parameterIndent, parameter);
    }
    letter.writeLine(line);
}

void writePartHeader(OutputFile& letter, std::string_view utf8Name, const Packing& packing) {
    auto typeParameters = nameParameters("name", utf8Name);
    if (!packing.charset.empty()) {
        const auto* quote = packing.kind == AttachmentKind::Unchanged ? "\"" : "";
        typeParameters.push_back(concat("charset=", quote, packing.charset, quote));
    }
    writeField(letter, concat("Content-Type: ", packing.type), typeParameters);
    if (!packing.encoding.empty())
        letter.writeLine(concat("Content-Transfer-Encoding: ", packing.encoding));
    writeField(letter, "Content-Disposition: attachment", nameParameters("filename", utf8Name));
    if (packing.kind == AttachmentKind::QuotedPrintable)
        letter.writeLine("X-MIME-Autoconverted: from 8bit to quoted-printable by localhost id orbelo");
    letter.writeLine();
}

/// The line end before a delimiter belongs to the delimiter (RFC 2046, 5.1.1), so a file that ends in one of its own
/// needs an empty line after it.
Result<> writeLines(OutputFile& letter, InputFile& source, bool encode, const Progress& progress) {
    std::string line;
    const auto endLine = [&] {
        if (line.ends_with('\r'))
            line.pop_back();
        letter.writeLine(encode ? encodeQuotedPrintable(line) : line);
        line.clear();
    };
    const auto copied = readBlocks(source, progress, [&](std::string_view block) {
        for (const char c : block) {
            if (c == '\n')
                endLine();
            else
                line += c;
        }
        return static_cast<bool>(letter.status());
    });
    endLine();
    return copied ? letter.status() : copied;
}

} // namespace

Result<> writeAttachmentPart(OutputFile& letter, const Attachment& attachment, InputFile& source,
                             const Progress& progress) {
    const auto packing = choosePacking(attachment, source, progress);
    if (!packing)
        return packing.error();
    const auto name = platform::fileNameOf(attachment.path);
    writePartHeader(letter, platform::toNativeName(name), *packing);
    switch (packing->kind) {
    case AttachmentKind::Base64: return writeFileAsBase64Lines(source, letter, progress);
    case AttachmentKind::Uuencode: return uuencodeFile(source, text::blankControls(name), letter, progress);
    default: return writeLines(letter, source, packing->kind == AttachmentKind::QuotedPrintable, progress);
    }
}

} // namespace quelmar::mail
