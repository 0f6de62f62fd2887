#include "mail/mime/part_tree.h"

#include "mail/mime/header_parser.h"
#include "mail/mime/transfer_encoding.h"
#include "text/strings.h"

#include <optional>
#include <unordered_map>
#include <utility>

namespace quelmar::mail {
namespace {

/// Some senders start a part's text right after the delimiter, without even the blank line.
bool lacksHeader(std::string_view firstLine) {
    return !text::isBlank(firstLine) && !isFieldLine(firstLine);
}

/// An encoded message has no lines of its own in the letter, so it stays an attachment that can be saved.
bool holdsReadableMessage(const TEstrutura& node) {
    const bool isMessage = text::endsWithIgnoringCase(node.mediaType, "rfc822") || isMessageType(node.mediaType) ||
                           text::endsWithIgnoringCase(node.part->fileName, ".eml");
    return isMessage && findTransferEncoding(node.transferEncoding) == TransferEncoding::None;
}

/// A digest's parts are letters unless they say otherwise (RFC 2046, 5.1.5).
void takeDefaultType(const TEstrutura& multipart, TEstrutura& partNode) {
    if (partNode.mediaType.empty() && text::equalsIgnoringCase(multipart.mediaType, "multipart/digest"))
        partNode.mediaType = "message/rfc822";
}

/// The part that a letter of type message/rfc822 would be, were it attached to another: the same fields and body.
TEstrutura asAttachedMessage(const TEstrutura& letterNode) {
    TEstrutura partNode{.part = std::make_unique<TParte>()};
    partNode.partNumber = "1";
    partNode.charset = letterNode.charset;
    partNode.contentDisposition = letterNode.contentDisposition;
    partNode.transferEncoding = letterNode.transferEncoding;
    partNode.mediaType = letterNode.mediaType;
    partNode.typeParameter = letterNode.typeParameter;
    partNode.part->fileName = letterNode.letter->nameParameter;
    return partNode;
}

/// A prepared letter ends with the "." that ends its transmission. In any other, such a line is text.
int lastLineOfMessage(const LetterLines& lines) {
    const int last = lines.size() - 1;
    const bool hasEndMark = last > 0 && lines[last] == "." && text::startsWithIgnoringCase(lines[0], "MAIL FROM:");
    return hasEndMark ? last - 1 : last;
}

/// Reads the lines once from the top, keeping the multiparts that enclose the line being read. A delimiter is a whole
/// line, though blanks may have been added to it on the way (RFC 2046, 5.1.1), and the outermost multipart that it
/// belongs to takes it, ending the parts inside. Each line is looked at a few times at most, however deep the nesting.
class TreeBuilder {
public:
    explicit TreeBuilder(const LetterLines& lines) : lines_(lines), last_(lastLineOfMessage(lines)) {}

    PartTree build() && {
        auto root = readLetter(0);
        root->partNumber = "1";
        for (int line = addParts(*root, 1); line <= last_; ++line)
            line = readLine(line);
        while (!open_.empty())
            finishInnermost(last_);
        measureEmbedded(*root);
        return {std::move(root), std::move(leafParts_)};
    }

private:
    struct Multipart {
        TEstrutura* node;
        int depth;
        bool isClosed = false;          ///< after its closing delimiter, only those of the enclosing ones count
        bool awaitsPart = false;        ///< just after an opening delimiter
        TEstrutura* openPart = nullptr; ///< whose last line isn't known yet
    };

    struct Delimiter {
        std::size_t multipart; ///< in `open_`
        bool isClosing;
    };

    /// Gives the last line that it has dealt with.
    int readLine(int line) {
        if (const auto delimiter = findDelimiter(line)) {
            while (open_.size() > delimiter->multipart + 1)
                finishInnermost(line - 1);
            auto& multipart = open_.back();
            endPart(multipart, line - 1);
            multipart.isClosed = delimiter->isClosing;
            multipart.awaitsPart = !delimiter->isClosing;
            return line;
        }
        if (open_.empty() || !std::exchange(open_.back().awaitsPart, false))
            return line;
        return startPart(open_.back(), line) - 1;
    }

    std::optional<Delimiter> findDelimiter(int line) const {
        const auto text = lines_[line];
        if (active_.empty() || !text.starts_with("--"))
            return std::nullopt;
        const auto key = text::trimRight(text.substr(2));
        std::optional<Delimiter> found;
        const auto look = [&](std::string_view boundary, bool isClosing) {
            const auto entry = active_.find(boundary);
            if (entry == active_.end())
                return;
            for (const auto index : entry->second)
                if (!open_[index].isClosed && (!found || index < found->multipart))
                    found = Delimiter{index, isClosing};
        };
        look(key, false);
        if (key.ends_with("--"))
            look(key.substr(0, key.size() - 2), true);
        return found;
    }

    /// From `first` to the line that ends a header, or to the line before a delimiter.
    std::string_view headerAt(int first) const {
        int end = first;
        while (end <= last_ && !findDelimiter(end)) {
            const auto line = lines_[end++];
            if (endsHeader(line, end <= last_ ? lines_[end] : std::string_view()))
                break;
        }
        return lines_.bytes(first, end - 1);
    }

    /// Its last line is the letter's until the part that holds it ends.
    std::unique_ptr<TEstrutura> place(TEstrutura node, int first, int headerLines) const {
        node.headerFirstLine = first;
        node.bodyFirstLine = first + headerLines;
        node.lastLine = last_;
        return std::make_unique<TEstrutura>(std::move(node));
    }

    std::unique_ptr<TEstrutura> readLetter(int first) const {
        HeaderReader header(headerAt(first));
        auto node = parseLetterHeader(header);
        return place(std::move(node), first, header.linesRead());
    }

    std::unique_ptr<TEstrutura> readPart(int first) const {
        HeaderReader header(lacksHeader(lines_[first]) ? "" : headerAt(first));
        auto node = parsePartHeader(header);
        return place(std::move(node), first, header.linesRead());
    }

    /// The multipart or message that a part holds, if it holds one. A multipart's begins at the part's own header.
    std::unique_ptr<TEstrutura> createNestedStructure(const TEstrutura& node) const {
        if (!node.boundary.empty())
            return readLetter(node.headerFirstLine);
        if (!holdsReadableMessage(node))
            return nullptr;
        int first = node.bodyFirstLine;
        while (first <= last_ && text::isBlank(lines_[first]))
            ++first;
        const bool hasHeader = first <= last_ && !findDelimiter(first) && startsLetterHeader(lines_[first]);
        return hasHeader ? readLetter(first) : nullptr;
    }

    /// Gives the line where the reading of its body goes on.
    int addParts(TEstrutura& letterNode, int depth) {
        if (!letterNode.boundary.empty()) {
            open_.push_back({.node = &letterNode, .depth = depth});
            active_[letterNode.boundary].push_back(open_.size() - 1);
            return letterNode.bodyFirstLine;
        }
        if (const auto line = openAsAttached(letterNode, depth))
            return *line;
        leafParts_.push_back(&letterNode);
        return letterNode.bodyFirstLine;
    }

    /// A letter that is a message (a digest, or a forward sent bare, even one that holds another) gets one part, which
    /// holds the message. Nothing for one whose body has no header, which stays a leaf. Else gives the line where the
    /// message's body begins.
    std::optional<int> openAsAttached(TEstrutura& letterNode, int depth) {
        if (depth >= deepestNesting || !isMessageType(letterNode.mediaType))
            return std::nullopt;
        auto partNode =
            place(asAttachedMessage(letterNode), letterNode.bodyFirstLine, 0); // Its header is the letter's.
        if (letterNode.parent)
            partNode->partNumber = letterNode.partNumber + ".1";
        partNode->part->embedded = createNestedStructure(*partNode);
        if (!partNode->part->embedded)
            return std::nullopt;
        partNode->parent = &letterNode;
        return openEmbedded(*letterNode.letter->parts.emplace_back(std::move(partNode)), depth);
    }

    /// Gives the line where its body begins.
    int startPart(Multipart& multipart, int first) {
        auto& letterNode = *multipart.node;
        auto& parts = letterNode.letter->parts;
        auto& partNode = *parts.emplace_back(readPart(first));
        takeDefaultType(letterNode, partNode);
        partNode.parent = &letterNode;
        partNode.partNumber = (letterNode.parent ? letterNode.partNumber + '.' : "") + std::to_string(parts.size());
        multipart.openPart = &partNode;
        return addEmbedded(partNode, multipart.depth); // This may add a multipart, and so move `multipart`.
    }

    int addEmbedded(TEstrutura& partNode, int depth) {
        if (depth < deepestNesting)
            partNode.part->embedded = createNestedStructure(partNode);
        if (!partNode.part->embedded) {
            leafParts_.push_back(&partNode);
            return partNode.bodyFirstLine;
        }
        return openEmbedded(partNode, depth);
    }

    /// Gives the line where the embedded structure's body begins.
    int openEmbedded(TEstrutura& partNode, int depth) {
        auto& embedded = *partNode.part->embedded;
        embedded.parent = &partNode;
        embedded.partNumber = partNode.partNumber;
        return addParts(embedded, depth + 1);
    }

    /// A message in the part ends with it, and so does a message that it holds, unless it is a multipart that has its
    /// own parts.
    static void endPart(Multipart& multipart, int lastLine) {
        for (auto* partNode = std::exchange(multipart.openPart, nullptr); partNode;) {
            partNode->lastLine = lastLine;
            auto& embedded = partNode->part->embedded;
            if (!embedded || !embedded->boundary.empty())
                break;
            embedded->lastLine = lastLine;
            const auto& parts = embedded->letter->parts;
            partNode = parts.empty() ? nullptr : parts.front().get();
        }
    }

    /// A multipart in which no part was found is a leaf, with all its lines.
    void finishInnermost(int lastLine) {
        auto& multipart = open_.back();
        endPart(multipart, lastLine);
        auto& node = *multipart.node;
        if (const auto entry = active_.find(node.boundary); entry->second.size() > 1)
            entry->second.pop_back();
        else
            active_.erase(entry);
        open_.pop_back();

        const auto& parts = node.letter->parts;
        if (parts.empty()) {
            node.boundary.clear();
            node.lastLine = lastLine;
            leafParts_.push_back(&node);
        } else {
            node.bodyFirstLine = parts.front()->headerFirstLine;
            node.lastLine = parts.back()->lastLine;
        }
    }

    /// A message inside the letter is as large as its lines, header and body. The line end before a delimiter is the
    /// delimiter's.
    void measureEmbedded(const TEstrutura& letterNode) const {
        for (const auto& partNode : letterNode.letter->parts) {
            auto* embedded = partNode->part->embedded.get();
            if (!embedded)
                continue;
            embedded->letter->fileSize =
                withoutFinalBreak(lines_.bytes(embedded->headerFirstLine, embedded->lastLine)).size();
            measureEmbedded(*embedded);
        }
    }

    const LetterLines& lines_;
    const int last_;
    std::vector<Multipart> open_;                                           ///< the outermost first
    std::unordered_map<std::string_view, std::vector<std::size_t>> active_; ///< boundaries, into `open_`
    std::vector<TEstrutura*> leafParts_;
};

} // namespace

PartTree buildPartTree(const LetterLines& lines) {
    return TreeBuilder(lines).build();
}

} // namespace quelmar::mail
