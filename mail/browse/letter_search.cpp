#include "mail/browse/letter_search.h"

#include "mail/mime/charsets.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/open_letter.h"
#include "mail/mime/subjects.h"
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

bool foldedContains(std::string_view lines, std::string_view key) {
    return text::contains(text::foldForComparison(lines), key);
}

/// How the lines searched are read.
enum class Lines {
    Raw,    ///< as the list reads a header field: UTF-8 when valid as such, else Latin-1; encoded words decoded
    Latin1, ///< already converted; only their encoded words are decoded
};

bool needsDecoding(std::string_view line, Lines kind) {
    return text::contains(line, "=?") || (kind == Lines::Raw && !text::isAscii(line));
}

std::string decodedLine(std::string_view line, Lines kind) {
    return decodeEncodedWords(kind == Lines::Raw ? text::editedTextToLatin1(line) : std::string(line));
}

/// A key holds no line end, so a run of lines that need no decoding is searched in one piece.
bool linesContain(std::string_view lines, std::string_view key, Lines kind) {
    auto run = lines;
    std::size_t runSize = 0;
    while (!lines.empty()) {
        const auto before = lines.size();
        const auto line = text::takeLine(lines);
        if (!needsDecoding(line, kind)) {
            runSize += before - lines.size();
            continue;
        }
        if (foldedContains(run.substr(0, runSize), key) || foldedContains(decodedLine(line, kind), key))
            return true;
        run = lines;
        runSize = 0;
    }
    return foldedContains(run.substr(0, runSize), key);
}

/// Reads the header to its end.
std::string_view takeHeaderLines(HeaderReader& header) {
    const auto start = header.rest();
    while (header.readHeaderField()) {
    }
    return start.substr(0, start.size() - header.rest().size());
}

/// Pictures and documents are searched as they are stored, as are the headers of parts and what lies between them.
bool isTextLeaf(const TEstrutura& leaf) {
    return text::startsWithIgnoringCase(getPartTypeText(leaf), "text/");
}

/// The text of each text part is converted from its own charset, and its transfer encoding undone.
bool linesFromContain(const OpenLetter& letter, int firstLine, std::string_view key) {
    const auto& lines = letter.lines();
    for (const auto* leaf : letter.leafParts()) {
        if (!isTextLeaf(*leaf) || leaf->bodyFirstLine < firstLine)
            continue;
        const auto text = letter.decodePartText(*leaf, convertCharsetToLatin1);
        if (!text)
            continue;
        if (linesContain(lines.bytes(firstLine, leaf->bodyFirstLine - 1), key, Lines::Raw) ||
            linesContain(*text, key, Lines::Latin1))
            return true;
        firstLine = leaf->lastLine + 1;
    }
    return linesContain(lines.bytes(firstLine, lines.size() - 1), key, Lines::Raw);
}

Result<bool> letterLinesContain(const platform::FileSystem& files, std::string_view path, const Search& search) {
    if (search.type == SearchType::Header)
        return parseHeaderOf(files, path, [&](HeaderReader& header) {
            return linesContain(takeHeaderLines(header), search.key, Lines::Raw);
        });
    auto bytes = files.readFile(path);
    if (!bytes)
        return bytes.error();
    int firstLine = 0;
    if (search.type == SearchType::Body) {
        HeaderReader header(*bytes);
        takeHeaderLines(header);
        firstLine = header.linesRead();
    }
    return linesFromContain(OpenLetter(LetterLines(std::move(*bytes))), firstLine, search.key);
}

Result<bool> letterMatchesSearch(const platform::FileSystem& files, const LetterList& letters, std::size_t index,
                                 const Search& search) {
    const auto& letter = *letters[index].letter;
    switch (search.type) {
    case SearchType::Subject: return stripSubjectPrefixes(letter.subject) == search.key;
    case SearchType::Sender:
    case SearchType::ArrivalDay: return searchKeyOf(letter, search.type) == search.key;
    case SearchType::Recipient:
        return namesAddress(text::concat(letter.deliveredTo, ",", letter.to, ",", letter.bcc), search.key);
    default: return letterLinesContain(files, letters.pathOf(index), search);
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
    const auto matches = readEach(
        letters.size(), [&](std::size_t index) { return letterMatchesSearch(files, letters, index, search); },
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
