#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// A view into the header that it was read from.
struct HeaderField {
    std::string_view name;   ///< what stands before the colon, without blanks; empty for a line that has none
    std::string_view folded; ///< what follows it, over all the field's lines

    /// In any case.
    bool isNamed(std::string_view wanted) const;

    /// On one line, with one blank for each fold; trimmed, and without a final ";". Nothing is decoded.
    std::string value() const;
};

/// A name of printable characters and a colon (RFC 5322, 2.2), perhaps with blanks before it (RFC 5322, 4.5.8); or a
/// line of a prepared letter's envelope.
bool isFieldLine(std::string_view line);

/// A field line, or the "From " line that mailboxes put above a letter.
bool startsLetterHeader(std::string_view line);

/// An empty line ends a header: one of blanks is an obsolete fold (RFC 5322, 4.2). Unless, that is, what follows it
/// can't be a header line, as when a sender left blanks in the empty line; `next` is empty at the end of the bytes.
bool endsHeader(std::string_view line, std::string_view next);

/// Reads the fields at the start of a letter or part, up to the line that `endsHeader`, or up to a line that is neither
/// a field nor the continuation of one: some senders start the body without the empty line, and that line is the
/// body's first.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view bytes) : rest_(bytes) {}

    /// Nothing at the end of the header. Don't call it again after that.
    std::optional<HeaderField> readHeaderField();

    /// At the end this counts the empty line too.
    int linesRead() const { return linesRead_; }

    /// What has not been read: at the end, the body.
    std::string_view rest() const { return rest_; }

    /// The header ended at a line that is no field but has no line end, and so may be the start of one that the bytes
    /// cut short.
    bool endedAtCutLine() const { return endedAtCutLine_; }

private:
    std::string_view takeLine();
    static std::string_view peekLine(std::string_view text);
    bool isAtContinuation() const;

    std::string_view rest_;
    int linesRead_ = 0;
    bool endedAtCutLine_ = false;
};

} // namespace quelmar::mail
