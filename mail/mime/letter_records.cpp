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
    return text::isBlank(node.typeParameter) ? node.mediaType : node.typeParameter;
}

std::string getPartFileName(const TEstrutura& node) {
    const auto name = text::replaceAll(node.part ? node.part->fileName : node.letter->nameParameter, "?", "");
    auto bare = platform::fileNameOf(name);
    while (platform::isAbsolutePath(bare)) // Only the drive can be left: "a/c:x".
        bare.remove_prefix(2);
    return std::string(bare == "." || bare == ".." ? "" : bare);
}

} // namespace quelmar::mail
