/*
 * Settles by what type and file name a part is known, from what its sender wrote; a blank type is
 * judged by the cleaned file name.
 */
#include "mail/mime/letter_records.h"

#include "platform/path.h"
#include "text/strings.h"

namespace quelmar::mail {

void TCarta::setFile(platform::FileInfo file) {
    fileName = std::move(file.name);
    fileDate = file.modified;
    fileSize = file.size;
}

std::string_view getPartTypeText(const TEstrutura& node) {
    const bool isMultipart = text::startsWithIgnoringCase(node.mediaType, "multipart/");
    if (isMultipart && !text::isBlank(node.typeParameter))
        return node.typeParameter;
    // A letter node counts as plain text even when it has a file name; only a part node with one
    // keeps its blank type.
    if (text::isBlank(node.mediaType) && (node.letter || getPartFileName(node).empty()))
        return plainTextType;
    return node.mediaType;
}

bool isMessageType(std::string_view mediaType) {
    return text::equalsIgnoringCase(mediaType, "message/rfc822") || text::equalsIgnoringCase(mediaType, "message/news");
}

std::string getPartFileName(const TEstrutura& node) {
    // This comes before the checks below, since ".?." turns into ".." here and the last line must
    // still catch it.
    const auto name = text::replaceAll(node.part ? node.part->fileName : node.letter->nameParameter, "?", "");
    auto bare = platform::fileNameOf(name);
    while (platform::isAbsolutePath(bare)) // Only the drive can be left: "a/c:x".
        bare.remove_prefix(2);
    return std::string(bare == "." || bare == ".." ? "" : bare);
}

} // namespace quelmar::mail
