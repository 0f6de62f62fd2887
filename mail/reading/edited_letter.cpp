#include "mail/reading/edited_letter.h"

#include "text/strings.h"

#include <algorithm>

namespace quelmar::mail {
namespace {

/// Removing every leaf of a nested multipart or message removes the part that holds it.
bool isWhollyRemoved(const TEstrutura& node) {
    if (node.part)
        return node.part->embedded ? isWhollyRemoved(*node.part->embedded) : node.removed;
    const auto& parts = node.letter->parts;
    return parts.empty() ? node.removed
                         : std::ranges::all_of(parts, [](const auto& part) { return isWhollyRemoved(*part); });
}

class LetterWriter {
public:
    LetterWriter(const OpenLetter& letter, platform::OutputFile& file)
        : letter_(letter), lines_(letter.lines()), file_(file) {}

    void writeSimplified() {
        // A letter that is all one message has no boundary of its own. It keeps its own header, which says who sent
        // it, and holds the message, whose kept leaves go under the message's boundary.
        const auto& root = letter_.root();
        const auto* top = &root;
        while (top->boundary.empty() && top->letter->parts.size() == 1 && top->letter->parts[0]->part->embedded)
            top = top->letter->parts[0]->part->embedded.get();
        writeLetterLines(root.headerFirstLine, top->bodyFirstLine - 2);
        writeSimplifiedBody(*top);
    }

    void writeOriginal() {
        const int rest = writeOriginalTree(letter_.root(), 0);
        writeLetterLines(rest, lines_.size() - 1);
    }

    void writeEndMark() {
        if (lastLine_ != ".")
            writeNewLine(".");
    }

private:
    /// The kept leaves of a letter node with a boundary, each under it. Those of a nested multipart are among them; a
    /// message inside keeps its header, which says who sent it, and its own boundary over its kept leaves.
    void writeSimplifiedBody(const TEstrutura& letterNode) {
        const auto delimiter = "--" + letterNode.boundary;
        writeKeptParts(letterNode, delimiter);
        writeNewLine(delimiter + "--");
    }

    void writeKeptParts(const TEstrutura& letterNode, std::string_view delimiter) {
        for (const auto& part : letterNode.letter->parts) {
            if (isWhollyRemoved(*part))
                continue;
            const auto* embedded = part->part->embedded.get();
            if (embedded && !part->boundary.empty()) { // a nested multipart, which begins at the part's own header
                writeKeptParts(*embedded, delimiter);
                continue;
            }
            writeNewLine(delimiter);
            if (embedded && !embedded->boundary.empty()) {
                writeLetterLines(part->headerFirstLine, embedded->bodyFirstLine - 2);
                writeSimplifiedBody(*embedded);
            } else {
                writeLetterLines(part->headerFirstLine, part->lastLine);
            }
        }
    }

    /// Copies from the line `next` up to the last removed part below `letterNode`, and returns the line after that.
    int writeOriginalTree(const TEstrutura& letterNode, int next) {
        for (const auto& part : letterNode.letter->parts) {
            if (isWhollyRemoved(*part)) {
                const int delimiterLine = part->headerFirstLine - 1;
                writeLetterLines(next, delimiterLine - 1);
                next = part->lastLine + 1;
            } else if (part->part->embedded) {
                next = writeOriginalTree(*part->part->embedded, next);
            }
        }
        return next;
    }

    void writeLetterLines(int first, int last) {
        if (last < first)
            return;
        file_.write(lines_.bytes(first, last));
        lastLine_ = lines_[last];
        isLineOpen_ = lines_.bytes(last, last) == lastLine_;
    }

    /// It ends as the letter's first line does.
    void writeNewLine(std::string_view line) {
        const auto lineEnd = lines_.bytes(0, 0).substr(lines_[0].size());
        file_.write(text::concat(isLineOpen_ ? lineEnd : "", line, lineEnd));
        lastLine_ = line;
        isLineOpen_ = false;
    }

    const OpenLetter& letter_;
    const LetterLines& lines_;
    platform::OutputFile& file_;
    std::string lastLine_;
    bool isLineOpen_ = false; ///< the letter was cut short in the middle of it
};

} // namespace

void writeEditedLetter(const OpenLetter& letter, SavedForm form, bool endMark, platform::OutputFile& file) {
    LetterWriter writer(letter, file);
    if (form == SavedForm::Simplified)
        writer.writeSimplified();
    else
        writer.writeOriginal();
    if (endMark)
        writer.writeEndMark();
}

} // namespace quelmar::mail
