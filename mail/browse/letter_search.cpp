#include "mail/browse/letter_search.h"

#include "mail/browse/folded_key.h"
#include "mail/mime/charsets.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/header_parser.h"
#include "mail/mime/open_letter.h"
#include "mail/mime/parameters.h"
#include "mail/mime/subjects.h"
#include "mail/mime/transfer_encoding.h"
#include "mail/store/file_facts.h"
#include "mail/store/parallel_reading.h"
#include "mail/store/stored_header.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {
namespace {

constexpr auto npos = std::string_view::npos;

/// As a whole: "ana@x" is not in "mariana@x".
bool namesAddress(std::string_view field, std::string_view address) {
    const auto isEdge = [&](std::size_t at) { return at >= field.size() || text::contains(" <>,;:\"()", field[at]); };
    for (auto at = field.find(address); at != npos; at = field.find(address, at + 1))
        if ((at == 0 || isEdge(at - 1)) && isEdge(at + address.size()))
            return true;
    return false;
}

bool hasNoEncodedWords(std::string_view text) {
    return !text::contains(text, "=?");
}

/// No reading changes these bytes: they have neither encoded words nor anything beyond ASCII.
bool readsAsStored(std::string_view bytes) {
    return hasNoEncodedWords(bytes) && text::isAscii(bytes);
}

/// Searches runs of lines that `readsAsIs` in one piece, since a key holds no line end; each other line is read as
/// `decode` reads it.
template <typename ReadsAsIs, typename Decode>
bool linesContain(std::string_view lines, const FoldedKey& key, ReadsAsIs readsAsIs, Decode decode) {
    if (readsAsIs(lines))
        return key.isIn(lines);
    auto run = lines;
    std::size_t runSize = 0;
    while (!lines.empty()) {
        const auto before = lines.size();
        const auto line = text::takeLine(lines);
        if (readsAsIs(line)) {
            runSize += before - lines.size();
            continue;
        }
        if (key.isIn(run.substr(0, runSize)) || key.isIn(decode(line)))
            return true;
        run = lines;
        runSize = 0;
    }
    return key.isIn(run.substr(0, runSize));
}

/// As the list reads a header line: UTF-8 when valid as such, else Latin-1; encoded words decoded.
bool storedLinesContain(std::string_view lines, const FoldedKey& key) {
    return linesContain(lines, key, readsAsStored, decodeHeaderText);
}

/// Text already in Latin-1, of which only the encoded words are decoded.
bool latin1LinesContain(std::string_view lines, const FoldedKey& key) {
    return linesContain(lines, key, hasNoEncodedWords, decodeEncodedWords);
}

bool namesParts(const HeaderField& field) {
    return field.isNamed("Content-Type") || field.isNamed("Content-Disposition");
}

/// A field that reads otherwise than it is stored: folded, encoded, beyond ASCII, or naming a part in pieces or in a
/// charset of its own (RFC 2231).
bool needsReading(const HeaderField& field) {
    const auto firstLineEnd = field.folded.find('\n');
    return (firstLineEnd != npos && firstLineEnd + 1 < field.folded.size()) || !readsAsStored(field.folded) ||
           (namesParts(field) && text::contains(field.folded, '*'));
}

/// As the list reads it: on one line, its adjacent encoded words joined and decoded; and a part's name however it
/// is written.
bool fieldContains(const HeaderField& field, const FoldedKey& key) {
    const auto value = field.value();
    if (key.isIn(text::concat(field.name, ": ", decodeHeaderText(value))))
        return true;
    if (!namesParts(field))
        return false;
    const ParameterizedValue parameters(value);
    return key.isIn(parameters.textOf("name")) || key.isIn(parameters.textOf("filename"));
}

/// Reads the header to its end.
bool headerFieldsContain(HeaderReader& header, const FoldedKey& key) {
    auto run = header.rest();
    for (auto before = run; const auto field = header.readHeaderField(); before = header.rest()) {
        if (!needsReading(*field))
            continue;
        if (key.isIn(run.substr(0, run.size() - before.size())) || fieldContains(*field, key))
            return true;
        run = header.rest();
    }
    return key.isIn(run.substr(0, run.size() - header.rest().size()));
}

/// What stands before a part's body: headers, which are read field by field, and the lines between them.
bool headerLinesContain(std::string_view bytes, const FoldedKey& key) {
    while (!bytes.empty()) {
        HeaderReader header(bytes);
        if (headerFieldsContain(header, key))
            return true;
        bytes = header.rest();
        if (storedLinesContain(text::takeLine(bytes), key))
            return true;
    }
    return false;
}

/// Pictures and documents are searched as they are stored.
bool isTextLeaf(const TEstrutura& leaf) {
    return text::startsWithIgnoringCase(getPartTypeText(leaf), "text/");
}

/// A text part's lines, read in its own charset with its transfer encoding undone: nothing is converted that no
/// conversion could change, and a part that can't be decoded is searched as it is stored.
bool textContains(std::string_view encoded, const TEstrutura& leaf, const FoldedKey& key) {
    if (findTransferEncoding(leaf.transferEncoding) == TransferEncoding::None) {
        if (keepsAscii(leaf.charset) && text::isAscii(encoded))
            return latin1LinesContain(encoded, key);
        return latin1LinesContain(convertCharsetToLatin1(encoded, leaf.charset), key);
    }
    std::string bytes;
    if (!decodeBody(encoded, leaf.transferEncoding, [&](std::string_view piece) { bytes += piece; }))
        return storedLinesContain(encoded, key);
    return latin1LinesContain(convertCharsetToLatin1(bytes, leaf.charset), key);
}

bool bodyContains(const OpenLetter& letter, const TEstrutura& leaf, const FoldedKey& key) {
    if (isTextLeaf(leaf))
        return textContains(letter.encodedBody(leaf), leaf, key);
    return storedLinesContain(letter.lines().bytes(leaf.bodyFirstLine, leaf.lastLine), key);
}

/// Each part's header is read field by field, as the list reads a letter's.
bool linesFromContain(const OpenLetter& letter, int firstLine, const FoldedKey& key) {
    const auto& lines = letter.lines();
    for (const auto* leaf : letter.leafParts()) {
        if (leaf->bodyFirstLine < firstLine)
            continue;
        if (headerLinesContain(lines.bytes(firstLine, leaf->bodyFirstLine - 1), key) ||
            bodyContains(letter, *leaf, key))
            return true;
        firstLine = leaf->lastLine + 1;
    }
    return storedLinesContain(lines.bytes(firstLine, lines.size() - 1), key);
}

/// Most letters are one text part, whose body follows the header: these need no tree of parts. A prepared letter's
/// final "." belongs to no part, so those are left to the tree.
bool isSoleTextPart(const TEstrutura& root, std::string_view bytes) {
    return isTextLeaf(root) && root.boundary.empty() && !text::startsWithIgnoringCase(bytes, "MAIL FROM:");
}

Result<bool> letterLinesContain(const platform::FileSystem& files, std::string_view path, const Search& search,
                                const FoldedKey& key) {
    if (search.type == SearchType::Header)
        return parseHeaderOf(files, path, [&](HeaderReader& header) { return headerFieldsContain(header, key); });
    auto bytes = files.readFile(path);
    if (!bytes)
        return bytes.error();
    HeaderReader header(*bytes);
    if (search.type == SearchType::WholeLetter && headerFieldsContain(header, key))
        return true;
    // Read again for the fields that tell how the body is written, which a part's header has too.
    header = HeaderReader(*bytes);
    if (const auto root = parsePartHeader(header); isSoleTextPart(root, *bytes))
        return textContains(header.rest(), root, key);
    return linesFromContain(OpenLetter(LetterLines(std::move(*bytes))), header.linesRead(), key);
}

Result<bool> letterMatchesSearch(const platform::FileSystem& files, const LetterList& letters, std::size_t index,
                                 const Search& search, const FoldedKey& key) {
    const auto& letter = *letters[index].letter;
    switch (search.type) {
    case SearchType::Subject: return stripSubjectPrefixes(letter.subject) == search.key;
    case SearchType::Sender:
    case SearchType::ArrivalDay: return searchKeyOf(letter, search.type) == search.key;
    case SearchType::Recipient:
        return namesAddress(text::concat(letter.deliveredTo, ",", letter.to, ",", letter.bcc), search.key);
    default: return letterLinesContain(files, letters.pathOf(index), search, key);
    }
}

std::string_view firstRecipientField(const TCarta& letter) {
    if (!text::isBlank(letter.deliveredTo))
        return letter.deliveredTo;
    return text::isBlank(letter.to) ? letter.bcc : letter.to;
}

} // namespace

std::string foldSearchText(std::string_view text) {
    return text::foldForComparison(text::trim(text));
}

std::string searchKeyOf(const TCarta& letter, SearchType type) {
    switch (type) {
    case SearchType::Sender: return std::string(extractAngleAddress(letter.from));
    case SearchType::Recipient: return std::string(extractAngleAddress(firstRecipientField(letter)));
    case SearchType::ArrivalDay: return formatFileDate(letter.fileDate);
    default: break;
    }
    const auto bareSubject = stripSubjectPrefixes(letter.subject);
    return text::isBlank(bareSubject) ? letter.subject : bareSubject;
}

std::string_view extractAngleAddress(std::string_view value) {
    const auto open = value.find('<');
    const auto close = value.find('>');
    return text::trim(open < close && close != npos ? value.substr(open + 1, close - open - 1) : value);
}

SearchReport narrowLetterList(const platform::FileSystem& files, LetterList& letters, const Search& search,
                              const Progress& progress) {
    const FoldedKey key(search.key);
    const auto matches = readEach(
        letters.size(), [&](std::size_t index) { return letterMatchesSearch(files, letters, index, search, key); },
        progress);
    if (!matches)
        return {.reading = Error::Cancelled};
    SearchReport report;
    std::vector<bool> leaving(letters.size());
    for (std::size_t index = 0; index < letters.size(); ++index) {
        const auto& matched = (*matches)[index];
        if (!matched)
            report.reading = matched.error();
        leaving[index] = (matched && *matched) != (search.keep == Keep::Matching);
        report.found = report.found || !leaving[index];
    }
    if (report.found)
        letters.removeLettersFromList(leaving);
    return report;
}

} // namespace quelmar::mail
