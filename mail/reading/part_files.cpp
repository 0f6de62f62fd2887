#include "mail/reading/part_files.h"

#include "mail/dialogue/outside_programs.h"
#include "mail/dialogue/speaking.h"
#include "mail/reading/html_charset.h"
#include "mail/store/letter_files.h"
#include "platform/path.h"
#include "text/latin1.h"

#include <tuple>

namespace quelmar::mail {
namespace {

using platform::ProcessEnd;

/// Erases the file even when our program ends while the one that it went to is starting.
class ErasedAfterUse {
public:
    ErasedAfterUse(Runtime& runtime, std::string_view path) : runtime_(runtime), path_(path) {}
    ErasedAfterUse(const ErasedAfterUse&) = delete;
    ~ErasedAfterUse() {
        if (!path_.empty())
            std::ignore = runtime_.files.remove(path_);
    }

    void handOver(const ProgramVisit& visit) { eraseWhenDone(runtime_, visit, std::exchange(path_, {})); }

private:
    Runtime& runtime_;
    std::string path_;
};

Result<platform::OutputFile> createScratchFile(const platform::FileSystem& files, std::string_view letterFolder,
                                               std::string_view name) {
    const auto temporary = files.temporaryDirectory();
    if (name.empty() || isLetterFileName(name)) // In the letter's folder, it would be listed, or even transmitted.
        return files.createUnique(temporary, "QEL", ".txt");
    for (const auto folder : {letterFolder, std::string_view(temporary)})
        if (auto file = files.createNew(platform::joinPath(folder, name)))
            return file;
    constexpr std::size_t longestExtension = 16;
    return files.createUnique(temporary, "QEL", platform::extensionOf(name).substr(0, longestExtension));
}

/// What decodes of a damaged part is written all the same.
Result<> decodeInto(const OpenLetter& letter, const TEstrutura& leaf, PartForm form, platform::OutputFile& file) {
    if (form == PartForm::Bytes || form == PartForm::Program)
        return letter.decodePart(leaf, [&](std::string_view bytes) { file.write(bytes); });
    std::string bytes;
    const auto decoded = letter.decodePart(leaf, [&](std::string_view piece) { bytes += piece; });
    file.write((form == PartForm::Html ? convertHtmlToUtf8 : convertCharsetToUtf8)(bytes, leaf.charset));
    return decoded;
}

} // namespace

Result<> writePartToFile(const OpenLetter& letter, const TEstrutura& leaf, PartForm form, platform::OutputFile& file,
                         platform::Sync sync) {
    if (form == PartForm::Program)
        file.makeExecutable();
    const auto decoded = decodeInto(letter, leaf, form, file);
    if (!decoded && decoded.error() != Error::BadData)
        return decoded;
    const auto committed = file.commit(sync);
    return committed ? decoded : committed;
}

Shown withScratchCopy(const Reading& reading, const TEstrutura& leaf, PartForm form, std::string_view name,
                      const std::function<ProgramVisit(const std::string& path)>& use) {
    auto& client = reading.client;
    auto file = createScratchFile(client.files, reading.folder, name);
    if (!file) {
        showStatusMessage(client, Message::QZERRTMP);
        return Shown::Failed;
    }
    if (const auto written = writePartToFile(reading.letter, leaf, form, *file, platform::Sync::Later); !written) {
        showStatusMessage(client, written.error() == Error::BadData ? Message::QZPARDAN : Message::QZERRDSK);
        if (written.error() != Error::BadData)
            return Shown::Failed;
    }
    ErasedAfterUse scratch(client, file->path());
    const auto visit = use(file->path());
    scratch.handOver(visit);
    if (visit.stillRunning)
        reading.leftOpen.push_back(*visit.stillRunning);
    sayFailureWhenEnded(client, visit);
    return shownBy(visit);
}

void eraseWhenDone(Runtime& runtime, const ProgramVisit& visit, std::string path) {
    if (!visit.stillRunning) {
        std::ignore = runtime.files.remove(path);
        return;
    }
    runtime.programs.whenEnded(*visit.stillRunning, [&files = runtime.files, path = std::move(path)](ProcessEnd) {
        std::ignore = files.remove(path);
    });
}

bool isDocumentName(std::string_view fileName) {
    const auto extension = text::upperCaseAscii(platform::extensionOf(fileName));
    return extension == ".DOC" || extension == ".DOCX" || extension == ".RTF";
}

} // namespace quelmar::mail
