#pragma once

#include <string>
#include <string_view>
#include <vector>

// A letter made fit for a server that takes only 7-bit text (RFC 6152, 3): every part that goes unencoded is sent as
// quoted-printable instead, and a message that such parts make up says "7bit". Multiparts and the other parts go as
// they are, so the letter reads the same.

namespace quelmar::mail {

/// Contains a byte above 127.
bool hasEightBitBytes(std::string_view bytes);

/// Fed a letter line by line, from the first line of its header.
class SevenBitConverter {
public:
    /// Takes a line without its line end, and gives what goes in its place: none, one or more lines, each ending in
    /// CR LF. A header is given whole once it has ended.
    std::string convertLine(std::string_view line);

    /// What is still held: the header of a letter or part that has not ended.
    std::string finish();

private:
    enum class Body {
        Header,   ///< of the entity being read, held in `header_`
        Plain,    ///< of a part that goes as it is
        Encoded,  ///< of a part that is made quoted-printable
        Preamble, ///< of a multipart, or its epilogue
    };

    std::string endHeader();
    bool isDelimiter(std::string_view line);

    Body body_ = Body::Header;
    std::string header_;
    std::vector<std::string> boundaries_; ///< of the multiparts that enclose the line, the outermost first
};

} // namespace quelmar::mail
