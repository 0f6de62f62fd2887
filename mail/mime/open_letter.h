#pragma once

#include "mail/mime/byte_sink.h"
#include "mail/mime/charsets.h"
#include "mail/mime/letter_lines.h"
#include "mail/mime/letter_records.h"
#include "mail/mime/part_tree.h"
#include "platform/file_system.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// A whole letter in memory, with its part tree. Its nodes stay where they are when it is moved.
///
/// Any bytes make a letter. A multipart that isn't closed ends where its parent does; one in which no part is found
/// loses its boundary and is a leaf. The final "." of a prepared letter is among the lines, but in no node.
class OpenLetter {
public:
    explicit OpenLetter(LetterLines lines) : lines_(std::move(lines)), tree_(buildPartTree(lines_)) {}

    const LetterLines& lines() const { return lines_; }

    TEstrutura& root() { return *tree_.root; }
    const TEstrutura& root() const { return *tree_.root; }

    /// In file order, every part that holds no others, and the letter node of each message without parts.
    /// Never empty: a letter without parts is its own leaf.
    const std::vector<TEstrutura*>& leafParts() const { return tree_.leafParts; }

    /// Hands over exactly the bytes that the sender encoded in this leaf, whatever their charset.
    /// Fails with `BadData`, perhaps after some bytes, only for damaged uuencoding.
    Result<> decodePart(const TEstrutura& leaf, const ByteSink& sink) const;

    /// The leaf's body as it is stored, still in its transfer encoding.
    std::string_view encodedBody(const TEstrutura& leaf) const;

    using TextConversion = std::string (*)(std::string_view bytes, std::string_view charset);

    /// `decodePart`, converted from the leaf's charset to UTF-8. Its line ends are the sender's.
    Result<std::string> decodePartText(const TEstrutura& leaf, TextConversion toUtf8 = convertCharsetToUtf8) const;

    /// The first field of this name in the letter's own header, in UTF-8: what its record has in Latin-1, with the
    /// characters beyond Latin-1 that the record spells otherwise.
    std::string fieldInUtf8(std::string_view name) const;

private:
    LetterLines lines_;
    PartTree tree_;
};

/// Undoes a transfer encoding, named as a Content-Transfer-Encoding field names it, as `decodePart` does.
Result<> decodeBody(std::string_view encoded, std::string_view transferEncoding, const ByteSink& sink);

/// Loads and parses a letter file. Its root also gets the file's name, date and size.
Result<OpenLetter> openLetter(const platform::FileSystem& files, std::string_view path,
                              const std::function<void(const LetterLines&)>& beforeParsing = {});

} // namespace quelmar::mail
