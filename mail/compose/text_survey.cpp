/*
 * Judges a file's bytes in one pass: each piece goes through a character check, then byte by byte
 * through a line check. Both keep their state between calls, so cuts may fall inside a character
 * or a CR LF.
 */
#include "mail/compose/text_survey.h"

#include "mail/mime/quoted_printable.h"
#include "text/latin1.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace quelmar::mail {

void TextSurvey::read(std::string_view piece) {
    readCharacters(piece);
    for (const char byte : piece)
        readByte(byte);
}

bool TextSurvey::survivesAsLines() const {
    // The last line may lack a line end, so a closing CR or lone dot is looked for here.
    return !isBinary_ && !hasBadLine_ && !isAfterCr_ && !isLineLoneDot() && !(hasCrLf_ && hasBareLf_);
}

std::string_view TextSurvey::charset() const {
    return !isAscii_ && isUtf8_ && unfinishedCharacter_.empty() ? "utf-8" : "iso-8859-1";
}

void TextSurvey::readCharacters(std::string_view piece) {
    constexpr std::size_t longestCharacter = 4;
    isAscii_ = isAscii_ && text::isAscii(piece);
    if (isAscii_ || !isUtf8_)
        return;
    const auto joined = text::concat(unfinishedCharacter_, piece);
    std::string_view rest = joined;
    while (!rest.empty() && text::takeCodePoint(rest)) {
    }
    // Up to 3 bytes left may begin a character that the next piece completes; 4 that don't decode
    // never will.
    isUtf8_ = rest.size() < longestCharacter;
    unfinishedCharacter_ = rest;
}

void TextSurvey::readByte(char byte) {
    if (byte == '\n') {
        (isAfterCr_ ? hasCrLf_ : hasBareLf_) = true;
        hasBadLine_ |= isLineLoneDot();
        lineLength_ = 0;
    } else if (isAfterCr_) {
        hasBadLine_ = true;
    } else if (byte != '\r') {
        isBinary_ |= text::isControl(byte) && !text::contains("\t\f\x1B", byte);
        hasBadLine_ |= ++lineLength_ > longestMailLine;
        // Needs no reset: it counts only when `lineLength_` is 1.
        lastInLine_ = byte;
    }
    isAfterCr_ = byte == '\r';
}

} // namespace quelmar::mail
