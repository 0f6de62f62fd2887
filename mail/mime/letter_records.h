#pragma once

#include "platform/file_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What is known of a letter and its parts. Texts are Latin-1 without control characters, and empty for a field that
// the header lacks; only a boundary keeps the letter's own bytes.

namespace quelmar::mail {

struct TEstrutura;

/// What a part is that says nothing of its type, or nothing that can be read (RFC 2045, 5.2).
constexpr std::string_view plainTextType = "text/plain";

/// A letter's file and its main header fields.
struct TCarta {
    std::string fileName; ///< bare; empty for an embedded message
    platform::Timestamp fileDate;
    std::uint64_t fileSize = 0; ///< of an embedded message, that of its lines
    bool headerLoaded = false;  ///< until then, only the three above are known

    std::string nameParameter; ///< the file name of a letter that is all one attachment
    std::string mimeVersion;
    std::string date;    ///< as written; see header_date.h
    std::string subject; ///< decoded and normalised; see subjects.h
    std::string from;    ///< decoded, so a name may hold a comma without being quoted
    std::string to;      ///< decoded
    std::string cc;      ///< with its encoded words as written
    std::string bcc;     ///< a prepared letter's recipients that no header names, with commas between them
    std::string deliveredTo;
    std::string replyTo;   ///< decoded
    std::string messageId; ///< with its angle brackets

    std::vector<std::unique_ptr<TEstrutura>> parts; ///< the part nodes directly below, in file order

    void setFile(platform::FileInfo file);
};

/// The names of one part.
struct TParte {
    std::string fileName; ///< the sender's choice: write files by `getPartFileName`
    std::string description;
    std::string contentId;

    /// The letter node of a message or multipart held in this part. A multipart's begins at the part's own header.
    std::unique_ptr<TEstrutura> embedded;
};

/// A node of the part tree. A letter node (a whole letter, an embedded message or a nested multipart) has `letter`;
/// a part node has `part`.
struct TEstrutura {
    std::string partNumber; ///< "1" for the letter; "1", "2", "2.1" and so on for parts and what they embed

    // Indexes into the lines of the open letter. An empty body has `lastLine` before `bodyFirstLine`.
    int headerFirstLine = 0; ///< a part's delimiter is the line before
    int bodyFirstLine = 0;   ///< in a letter node with a boundary, the line after the first delimiter
    int lastLine = -1;       ///< in a letter node with a boundary, the line before the closing delimiter, if it has one

    bool selected = false; ///< marked in the list that shows it
    bool removed = false;  ///< deleted in the parts browser

    std::string boundary;
    std::string charset;
    std::string contentDisposition; ///< with its parameters in a letter node, without them in a part node
    std::string transferEncoding;
    std::string mediaType;
    std::string typeParameter;

    std::unique_ptr<TParte> part;
    std::unique_ptr<TCarta> letter;
    TEstrutura* parent = nullptr;
};

/// The type by which a part is shown, opened, listed and spoken, in the sender's choice of capitals. A multipart's is
/// its type parameter when it has one (RFC 2387, 3.1); a leaf's is its own media type. A leaf without one is plain
/// text (RFC 2045, 5.2), unless it has a file name, which tells better what it holds; then it is empty.
std::string_view getPartTypeText(const TEstrutura& node);

/// message/rfc822, or message/news, which was one by another name (RFC 5537, 3).
bool isMessageType(std::string_view mediaType);

/// The node's file name without its folders and without any "?", so that it can't lead out of a folder. May be empty.
std::string getPartFileName(const TEstrutura& node);

} // namespace quelmar::mail
