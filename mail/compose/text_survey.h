#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmar::mail {

/// Looks through a file, in pieces cut anywhere, for what decides how it can travel.
class TextSurvey {
public:
    void read(std::string_view piece);

    /// It holds a control character that no text does. Nothing that follows can change the verdict.
    bool isBinary() const { return isBinary_; }

    /// Sent line by line, it arrives whole: it is a text with one kind of line end, no line that a server would
    /// refuse, and none that is a lone dot.
    bool survivesAsLines() const;

    /// Its lines end in a line feed alone, and will arrive with CR LF.
    bool hasBareLineFeeds() const { return hasBareLf_; }

    bool isAscii() const { return isAscii_; }

    /// "utf-8" when it is valid as such and not just ASCII, else "iso-8859-1".
    std::string_view charset() const;

private:
    void readCharacters(std::string_view piece);
    void readByte(char byte);
    bool isLineLoneDot() const { return lineLength_ == 1 && lastInLine_ == '.'; }

    bool isBinary_ = false;
    bool isAscii_ = true;
    bool isUtf8_ = true;
    std::string unfinishedCharacter_;

    bool hasBadLine_ = false;
    bool hasCrLf_ = false;
    bool hasBareLf_ = false;
    bool isAfterCr_ = false;
    std::size_t lineLength_ = 0;
    char lastInLine_ = 0;
};

} // namespace quelmar::mail
