#include "mail/mime/part_tree.h"

#include "mail/mime/header_parser.h"
#include "mail/mime/transfer_encoding.h"
#include "text/strings.h"

namespace quelmar::mail {
namespace {

struct LineRange {
    int first;
    int last;
};

enum class Delimiter { None, Opening, Closing };

/// A delimiter is a whole line, though blanks may have been added to it on the way (RFC 2046, 5.1.1).
Delimiter findDelimiter(std::string_view line, std::string_view boundary) {
    if (!line.starts_with("--") || !line.substr(2).starts_with(boundary))
        return Delimiter::None;
    const auto rest = text::trimRight(line.substr(2 + boundary.size()));
    if (rest.empty())
        return Delimiter::Opening;
    return rest == "--" ? Delimiter::Closing : Delimiter::None;
}

/// The lines after each opening delimiter, up to the next delimiter or the end of the body.
std::vector<LineRange> splitMultipart(const LetterLines& lines, const TEstrutura& node) {
    std::vector<LineRange> ranges;
    for (int line = node.bodyFirstLine; line <= node.lastLine; ++line) {
        const auto delimiter = findDelimiter(lines.bytes(line, line), node.boundary);
        if (delimiter == Delimiter::None)
            continue;
        if (!ranges.empty())
            ranges.back().last = line - 1;
        if (delimiter == Delimiter::Closing)
            break;
        ranges.push_back({line + 1, node.lastLine});
    }
    std::erase_if(ranges, [](LineRange range) { return range.last < range.first; });
    return ranges;
}

/// Some senders start a part's text right after the delimiter, without even the blank line.
bool lacksHeader(std::string_view firstLine) {
    const auto nameEnd = firstLine.find_first_of(": ");
    return !text::isBlank(firstLine) && (nameEnd == std::string_view::npos || firstLine[nameEnd] != ':');
}

/// An encoded message has no lines of its own in the letter, so it stays an attachment that can be saved.
bool holdsReadableMessage(const TEstrutura& node) {
    const bool isMessage =
        text::endsWithIgnoringCase(node.mediaType, "rfc822") || text::endsWithIgnoringCase(node.part->fileName, ".eml");
    return isMessage && findTransferEncoding(node.transferEncoding) == TransferEncoding::None;
}

/// A prepared letter ends with the "." that ends its transmission. In any other, such a line is text.
int lastLineOfMessage(const LetterLines& lines) {
    const int last = lines.size() - 1;
    const bool hasEndMark = last > 0 && lines[last] == "." && text::startsWithIgnoringCase(lines[0], "MAIL FROM:");
    return hasEndMark ? last - 1 : last;
}

class TreeBuilder {
public:
    explicit TreeBuilder(const LetterLines& lines) : lines_(lines) {}

    PartTree build() && {
        auto root = readLetter({0, lastLineOfMessage(lines_)});
        root->partNumber = "1";
        addParts(*root, 1);
        return {std::move(root), std::move(leafParts_)};
    }

private:
    static std::unique_ptr<TEstrutura> place(TEstrutura node, LineRange range, int headerLines) {
        node.headerFirstLine = range.first;
        node.bodyFirstLine = range.first + headerLines;
        node.lastLine = range.last;
        return std::make_unique<TEstrutura>(std::move(node));
    }

    std::unique_ptr<TEstrutura> readLetter(LineRange range) const {
        HeaderReader header(lines_.bytes(range.first, range.last));
        auto node = parseLetterHeader(header);
        return place(std::move(node), range, header.linesRead());
    }

    std::unique_ptr<TEstrutura> readPart(LineRange range) const {
        HeaderReader header(lacksHeader(lines_[range.first]) ? "" : lines_.bytes(range.first, range.last));
        auto node = parsePartHeader(header);
        return place(std::move(node), range, header.linesRead());
    }

    /// The multipart or message that a part holds, if it holds one.
    std::unique_ptr<TEstrutura> createNestedStructure(const TEstrutura& node) const {
        if (!node.boundary.empty())
            return readLetter({node.headerFirstLine, node.lastLine});
        if (!holdsReadableMessage(node))
            return nullptr;
        int first = node.bodyFirstLine;
        while (first <= node.lastLine && text::isBlank(lines_[first]))
            ++first;
        const bool hasHeader = first <= node.lastLine && text::contains(lines_[first], ':');
        return hasHeader ? readLetter({first, node.lastLine}) : nullptr;
    }

    void addParts(TEstrutura& letterNode, int depth) {
        const auto ranges = letterNode.boundary.empty() ? std::vector<LineRange>() : splitMultipart(lines_, letterNode);
        if (ranges.empty()) {
            letterNode.boundary.clear();
            leafParts_.push_back(&letterNode);
            return;
        }
        letterNode.bodyFirstLine = ranges.front().first;
        letterNode.lastLine = ranges.back().last;

        const auto numberPrefix = letterNode.parent ? letterNode.partNumber + '.' : "";
        auto& parts = letterNode.letter->parts;
        for (const auto range : ranges) {
            auto& partNode = *parts.emplace_back(readPart(range));
            partNode.parent = &letterNode;
            partNode.partNumber = numberPrefix + std::to_string(parts.size());
            addEmbedded(partNode, depth);
        }
    }

    void addEmbedded(TEstrutura& partNode, int depth) {
        auto& embedded = partNode.part->embedded;
        if (depth < deepestNesting)
            embedded = createNestedStructure(partNode);
        if (!embedded) {
            leafParts_.push_back(&partNode);
            return;
        }
        embedded->parent = &partNode;
        embedded->partNumber = partNode.partNumber;
        addParts(*embedded, depth + 1);
    }

    const LetterLines& lines_;
    std::vector<TEstrutura*> leafParts_;
};

} // namespace

PartTree buildPartTree(const LetterLines& lines) {
    return TreeBuilder(lines).build();
}

} // namespace quelmar::mail
